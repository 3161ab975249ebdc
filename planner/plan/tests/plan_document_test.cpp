// The plan as a document: what counts as a change, what opening, saving and
// a new plan do to it, and which signals say so.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "common/text/disk_text.h"
#include "planner/plan/plan_document.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::PlanDocument;

// A variant with a name and no box texts. Each call builds an equal value, so a test can pass it
// to the document and later compare what the document holds with a fresh OneVariant of the same
// name.
planner::PlanTrials OneVariant(const char* name) {
    planner::PlanTrials trials;
    trials.variants.push_back({name, {}});
    return trials;
}

class Document : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test's body, so no test goes on to save into a
    // folder that was not made.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Joins names without creating anything: a test may name a file not yet written, or one in a
    // subfolder that does not exist.
    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Six firms saved to p.zplan, then seven typed: the stamp of that save.
    common::FileStamp SavedThenChanged() {
        // Save answers with an empty text when it succeeds. It is checked with EXPECT because
        // gtest's ASSERT macros return without a value and cannot stand in a function that returns
        // a stamp; so callers look at HasFailure() before they rely on the result.
        document_.SetBox(Box::Firms, QStringLiteral("6"));
        EXPECT_EQ(document_.Save(Path("p.zplan")), "");
        common::FileStamp stamp = document_.stamp();
        document_.SetBox(Box::Firms, QStringLiteral("7"));
        return stamp;
    }

    // gtest builds the fixture anew for each test, so every test starts from a document without a
    // file and an empty folder, which is deleted with its files when the test ends.
    PlanDocument document_;
    QTemporaryDir folder_;
};

// With no file there is no saved plan to compare with: Firms set to 6 is no change, while a single
// variant is one.
TEST_F(Document, WithoutAFileLosesOnlyItsTrials) {
    document_.SetBox(Box::Firms, QStringLiteral("6"));
    EXPECT_FALSE(document_.HasChanges()) << "boxes typed without a plan are the window's";
    document_.SetTrials(OneVariant("a"));
    EXPECT_TRUE(document_.HasChanges());
}

TEST_F(Document, CountsAChangeOnlyWhereTextsDifferFromThePlanSaved) {
    document_.SetBox(Box::Price, QStringLiteral("50"));
    ASSERT_EQ(document_.Save(Path("p.zplan")), "");
    EXPECT_FALSE(document_.HasChanges());
    document_.SetBox(Box::Price, QStringLiteral("51"));
    EXPECT_TRUE(document_.HasChanges());
    // The answer comes from comparing texts with the plan saved, not from a flag raised by typing:
    // 50 saved, 51 differs, 50 again is equal.
    document_.SetBox(Box::Price, QStringLiteral("50"));
    EXPECT_FALSE(document_.HasChanges()) << "typed and typed back is no change";
    document_.SetTrials(OneVariant("a"));
    EXPECT_TRUE(document_.HasChanges());
}

// What differs from the plan saved, part by part; a sweep of the form's
// first settings is no sweep to lose, one of other settings is.
TEST_F(Document, TellsWhichPartsChanged) {
    using Changes = PlanDocument::Changes;
    planner::PlanTrials trials;
    trials.sweep = planner::DefaultSweepSettings();
    document_.SetTrials(trials);
    EXPECT_EQ(document_.Unsaved(), Changes{}) << "a sweep as the form opens, without a file";
    // One setting off the form's defaults is enough to make the sweep count as something to lose.
    trials.sweep->request.step = 50;
    document_.SetTrials(trials);
    // The flags stand in the order boxes, variants, sweep, season, table; a flag left out of the
    // braces is false.
    EXPECT_EQ(document_.Unsaved(), (Changes{false, false, true, false}));

    // The sweep is taken out before saving, so that the file holds none and the default sweep set
    // next is compared with a plan without a sweep.
    document_.SetTrials({});
    ASSERT_EQ(document_.Save(Path("p.zplan")), "");
    EXPECT_EQ(document_.Unsaved(), Changes{});
    // The local trials still carry the step of 50, so the sweep is put back to the defaults. It
    // stays there to the end of the test, which is why the third flag remains false while the
    // others turn true.
    trials.sweep = planner::DefaultSweepSettings();
    document_.SetTrials(trials);
    EXPECT_EQ(document_.Unsaved(), Changes{}) << "a sweep as the form opens, over a plan of none";
    document_.SetBox(Box::Price, QStringLiteral("50"));
    EXPECT_EQ(document_.Unsaved(), (Changes{true, false, false, false}));
    trials.variants.push_back({"a", {}});
    document_.SetTrials(trials);
    EXPECT_EQ(document_.Unsaved(), (Changes{true, true, false, false}));
    planner::Season season;
    season.actual[planner::Number(planner::Figure::Cash)] = "1";
    document_.SetSeason(season);
    EXPECT_EQ(document_.Unsaved(), (Changes{true, true, false, true}));
}

// The periods out are a setting of the sweep and of the table like any
// other: changed after a save, each is a change of its own part alone.
TEST_F(Document, PeriodsOutChangedAreAnUnsavedChangeOfTheirPart) {
    using Changes = PlanDocument::Changes;
    planner::PlanTrials trials;
    trials.sweep = planner::DefaultSweepSettings();
    trials.grid = planner::DefaultGridSettings();
    document_.SetTrials(trials);
    ASSERT_EQ(document_.Save(Path("p.zplan")), "");
    trials.sweep->periods = 3;
    document_.SetTrials(trials);
    EXPECT_EQ(document_.Unsaved(), (Changes{false, false, true, false, false}));
    // One period is what was saved, so the sweep is equal again and its flag drops, leaving the
    // table's 2 periods as the sole difference.
    trials.sweep->periods = 1;
    trials.grid->periods = 2;
    document_.SetTrials(trials);
    EXPECT_EQ(document_.Unsaved(), (Changes{false, false, false, false, true}));
}

TEST_F(Document, SaysSoOnlyWhenSomethingChanged) {
    QSignalSpy changed(&document_, &PlanDocument::changed);
    QSignalSpy trials(&document_, &PlanDocument::trialsChanged);
    QSignalSpy set(&document_, &PlanDocument::boxesSet);
    // Setting what the document already holds, here empty boxes and no trials, emits no signal at
    // all.
    document_.SetBox(Box::Firms, QString());
    document_.SetTrials({});
    document_.SetBoxes({});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(trials.count(), 0);
    EXPECT_EQ(set.count(), 0);
    document_.SetBox(Box::Firms, QStringLiteral("6"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(set.count(), 0) << "a box typed is already shown";
    document_.SetTrials(OneVariant("a"));
    EXPECT_EQ(trials.count(), 1);
    // SetBoxes replaces the whole set and does not merge: Firms, typed as 6 above, is empty in
    // this one and reads back empty.
    planner::BoxTexts boxes{};
    boxes[planner::Number(Box::Price)] = "60";
    document_.SetBoxes(boxes);
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(document_.boxes()[planner::Number(Box::Price)], "60");
    EXPECT_EQ(document_.boxes()[planner::Number(Box::Firms)], "");
}

TEST_F(Document, OpensAPlanWhole) {
    document_.SetBox(Box::Firms, QStringLiteral("6"));
    document_.SetTrials(OneVariant("a"));
    ASSERT_EQ(document_.Save(Path("p.zplan")), "");
    // A second document shares nothing in memory with the first, so what it holds can have come
    // from the file alone.
    PlanDocument opened;
    QSignalSpy set(&opened, &PlanDocument::boxesSet);
    ASSERT_EQ(opened.Open(Path("p.zplan")), "");
    EXPECT_EQ(opened.boxes(), document_.boxes());
    EXPECT_EQ(opened.trials(), document_.trials());
    EXPECT_EQ(opened.path(), Path("p.zplan"));
    EXPECT_TRUE(opened.stamp().known);
    EXPECT_FALSE(opened.HasChanges());
    EXPECT_EQ(set.count(), 1);
}

TEST_F(Document, ARefusedPlanChangesNothing) {
    // The document now has a file with 6 and an unsaved 7, so a refusal that touched the path, the
    // boxes or the saved plan would show.
    SavedThenChanged();
    ASSERT_FALSE(HasFailure());
    QFile broken(Path("broken.zplan"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // An object never closed is not valid JSON. The file is closed before Open so that the
    // buffered byte reaches the disk.
    broken.write("{");
    broken.close();
    QSignalSpy changed(&document_, &PlanDocument::changed);
    EXPECT_TRUE(document_.Open(Path("broken.zplan"))
                    .startsWith(QStringLiteral("Не удалось открыть план «%1»").arg(Path("broken.zplan"))));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(document_.path(), Path("p.zplan"));
    EXPECT_EQ(document_.boxes()[planner::Number(Box::Firms)], "7");
    EXPECT_TRUE(document_.HasChanges());
}

TEST_F(Document, AFailedSaveKeepsTheFileAndTheChanges) {
    const common::FileStamp stamp = SavedThenChanged();
    ASSERT_FALSE(HasFailure());
    // The folder is missing, so the file cannot be created. The path, the stamp and the comparison
    // with the saved plan must move on only after a save that succeeds.
    EXPECT_NE(document_.Save(Path("no such folder/p.zplan")), "");
    EXPECT_EQ(document_.path(), Path("p.zplan"));
    EXPECT_EQ(document_.stamp(), stamp);
    EXPECT_TRUE(document_.HasChanges());
}

TEST_F(Document, RemembersTheStampOfEverySave) {
    const common::FileStamp first = SavedThenChanged();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(document_.Save(Path("p.zplan")), "");
    // The two saves differ by one digit, 6 and then 7, so their files are equally long and the
    // stamp must tell them apart by something other than length.
    EXPECT_NE(document_.stamp(), first);
    EXPECT_FALSE(common::ChangedSince(common::DiskName(Path("p.zplan")), document_.stamp()));
}

TEST_F(Document, ANewPlanForgetsTheFileTheBoxesAndTheTrials) {
    document_.SetBox(Box::Firms, QStringLiteral("6"));
    document_.SetTrials(OneVariant("a"));
    ASSERT_EQ(document_.Save(Path("p.zplan")), "");
    // The spy is attached after the setup, so the one signal counted below is New's own.
    QSignalSpy set(&document_, &PlanDocument::boxesSet);
    document_.New();
    EXPECT_EQ(document_.path(), "");
    EXPECT_FALSE(document_.stamp().known);
    EXPECT_EQ(document_.boxes(), planner::PlanBoxes{});
    EXPECT_FALSE(document_.trials().Kept());
    EXPECT_FALSE(document_.HasChanges());
    EXPECT_EQ(set.count(), 1);
}

TEST_F(Document, CarriesToTheNextPeriodKeepingTheClosedOneWhole) {
    planner::BoxTexts boxes = trial_test::WorkedExample();
    boxes[planner::Number(Box::PeriodNumber)] = "3";
    document_.SetBoxes(boxes);
    document_.SetTrials(OneVariant("a"));
    planner::Season season;
    season.actual[planner::Number(planner::Figure::Cash)] = "30000";
    document_.SetSeason(season);
    // The carry is worked out apart from the document, from the same boxes and actual figures it
    // holds; CarryToNextPeriod then files the closed period and puts the next one's boxes in
    // place.
    const planner::Carry carry = planner::CarryPeriod(boxes, season.actual, ",");
    ASSERT_TRUE(carry.Carried());
    QSignalSpy set(&document_, &PlanDocument::boxesSet);
    document_.CarryToNextPeriod(carry);
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(document_.CurrentBoxes(), carry.next);
    ASSERT_EQ(document_.season().periods.size(), 1u);
    const planner::ClosedPeriod& closed = document_.season().periods[0];
    EXPECT_EQ(closed.boxes, boxes);
    // The closed period keeps the calculated report beside the actual figures: net profit is that
    // of the worked example, though an actual cash figure was given.
    EXPECT_EQ(closed.report[planner::Number(planner::Figure::NetProfit)], "7577");
    EXPECT_EQ(closed.report[planner::Number(planner::Figure::RatingEstimate)], carry.evaluation.rating);
    EXPECT_EQ(closed.actual, season.actual);
    // Cash had an actual figure, 30000, so the closed period marks that the next period's Cash box
    // was taken from it.
    EXPECT_TRUE(closed.fromActual.test(planner::Number(Box::Cash)));
    EXPECT_FALSE(planner::AnyFigure(document_.season().actual)) << "the new period has no actual figures yet";
    EXPECT_EQ(document_.trials(), OneVariant("a")) << "the variants stay";
    EXPECT_TRUE(document_.HasChanges()) << "a season without a file is lost with the window";

    ASSERT_EQ(document_.Save(Path("season.zplan")), "");
    PlanDocument opened;
    ASSERT_EQ(opened.Open(Path("season.zplan")), "");
    EXPECT_EQ(opened.season(), document_.season());
    EXPECT_FALSE(opened.HasChanges());
    // Changes a copy of the season and hands it back: one figure inside a period already closed is
    // enough to make the opened plan differ from its file.
    planner::Season changed = opened.season();
    changed.periods[0].actual[planner::Number(planner::Figure::Loans)] = "1";
    opened.SetSeason(changed);
    EXPECT_TRUE(opened.HasChanges());
}

TEST_F(Document, CarriesNothingFromAReportThatFaults) {
    planner::BoxTexts boxes = trial_test::WorkedExample();
    boxes[planner::Number(Box::Firms)] = "0";
    document_.SetBoxes(boxes);
    QSignalSpy changed(&document_, &PlanDocument::changed);
    // The carry is passed on without asking Carried(), since the document itself has to ignore one
    // that failed: no signal, no closed period, and the boxes as they were.
    document_.CarryToNextPeriod(planner::CarryPeriod(boxes, {}, "."));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(document_.season().periods.empty());
    EXPECT_EQ(document_.CurrentBoxes(), boxes);
}

}  // namespace
