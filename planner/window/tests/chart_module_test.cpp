// Where the chart module is loaded from: exactly one place, beside the
// program as the build and the installation lay it out. A copy of the
// program runs `--sweep … --chart` in a folder of the test's own, with
// fake modules (fake_chart_module.cpp, which note where they were loaded
// from) planted where a module was once also looked for, two folders up
// from the program, and in the working folder: neither is ever loaded. A
// fake at the one place that has no entry point, or whose entry point
// makes no view, gives the notice with where it looked and why, and
// nothing more of it runs; a chart saved before stays as it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "common/case_names/case_names.h"
#include "common/text/tests/program_run.h"
#include "common/text_test/text_test.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using program_run::Finished;

// What stands at the one place the program looks.
enum class AtThePlace { Nothing, Module, NoEntry, NullEntry };

struct ModuleCase {
    std::string what;
    AtThePlace at;
    bool throughLink;  // the program is run through a symbolic link from another folder
    int status;
    QString err;         // with %1 for the module's one place; empty: no message
    QStringList loaded;  // the fakes loaded, as placed in the folder: "one place"
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.what; }

class ChartModule : public testing::TestWithParam<ModuleCase> {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Path(const QString& name) const { return folder_.filePath(name); }

    // The file copied to the path, its folders made.
    void Place(const QString& from, const QString& to) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(to)).absolutePath()));
        ASSERT_TRUE(QFile::copy(from, Path(to))) << to.toStdString();
    }

    QTemporaryDir folder_;
};

const QString kModule = QStringLiteral("libzolvent_chart.so");

TEST_P(ChartModule, IsLoadedFromItsOnePlaceOnly) {
    const ModuleCase& c = GetParam();
    // The program in install/bin, its one place install/lib/zolvent/chart;
    // the old second place, two folders up, is lib/zolvent/chart of the
    // test's folder.
    Place(QString::fromUtf8(ZOLVENT_BINARY), "install/bin/zolvent");
    ASSERT_TRUE(
        QFile::setPermissions(Path("install/bin/zolvent"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString place = "install/lib/zolvent/chart/" + kModule;
    switch (c.at) {
        case AtThePlace::Nothing: break;
        case AtThePlace::Module: Place(QString::fromUtf8(ZOLVENT_CHART_MODULE), place); break;
        case AtThePlace::NoEntry: Place(QString::fromUtf8(FAKE_CHART_NO_ENTRY), place); break;
        case AtThePlace::NullEntry: Place(QString::fromUtf8(FAKE_CHART_NULL_ENTRY), place); break;
    }
    const QString fake = QString::fromUtf8(FAKE_CHART_NULL_ENTRY);
    Place(fake, "lib/zolvent/chart/" + kModule);
    Place(fake, "work/" + kModule);
    Place(fake, "work/lib/zolvent/chart/" + kModule);
    Place(fake, "lib/" + kModule);
    // Beside the link, one folder up, as the one place would be were the
    // link not resolved.
    Place(fake, "links/lib/zolvent/chart/" + kModule);
    ASSERT_TRUE(QDir().mkpath(Path("links/bin")));
    ASSERT_TRUE(QFile::link(Path("install/bin/zolvent"), Path("links/bin/zolvent")));
    common::WriteAll(Path("work/plan.zplan"), [] {
        const planner::BoxTexts boxes = trial_test::WorkedExample();
        QByteArray texts;
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            texts += (n > 1 ? ", \"Text" : "\"Text") + QByteArray::number(n) + "\": \"" +
                     QByteArray::fromStdString(boxes[static_cast<std::size_t>(n)]) + '"';
        }
        return common::PlanJson(texts);
    }());

    // A chart saved before, which a failure leaves as it was.
    common::WriteAll(Path("work/chart.png"), "old chart");
    const QString marks = Path("marks");
    const common::ScopedVariable marked("ZOLVENT_FAKE_CHART_MARKS", marks.toUtf8());
    const QString program = Path(c.throughLink ? "links/bin/zolvent" : "install/bin/zolvent");
    program_run::Settings settings;
    settings.folder = Path("work");
    const Finished run = program_run::RunProgram(
        program.toUtf8().constData(), {"--sweep", "Text4=0:1000:250", "--chart", "chart.png", "plan.zplan"}, settings);
    EXPECT_EQ(run.status, c.status) << run.err.toStdString();
    const QString onePlace = QFileInfo(Path(place)).absoluteFilePath();
    if (c.err.isEmpty()) {
        EXPECT_FALSE(run.err.contains("zolvent:")) << run.err.toStdString();
        EXPECT_TRUE(common::ReadAll(Path("work/chart.png")).startsWith("\x89PNG"));
    } else {
        EXPECT_TRUE(run.err.contains(c.err.arg(onePlace))) << run.err.toStdString();
        EXPECT_EQ(common::ReadAll(Path("work/chart.png")), "old chart");
    }
    QStringList loaded;
    for (const QString& line : QString::fromUtf8(common::ReadAll(marks)).split('\n', Qt::SkipEmptyParts)) {
        loaded << (QFileInfo(line).absoluteFilePath() == onePlace ? QStringLiteral("one place") : line);
    }
    if (!QFile::exists(marks)) loaded.clear();
    EXPECT_EQ(loaded, c.loaded);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartModule,
    testing::Values(
        ModuleCase{"the module at its place", AtThePlace::Module, false, 0, "", {}},
        ModuleCase{"the module at its place, the program run through a link", AtThePlace::Module, true, 0, "", {}},
        ModuleCase{"nothing at its place", AtThePlace::Nothing, false, 3,
                   "zolvent: Не удалось сохранить график «chart.png»: нет модуля «%1».\n", {}},
        ModuleCase{"a module without the entry point", AtThePlace::NoEntry, false, 3,
                   "zolvent: Не удалось сохранить график «chart.png»: в модуле «%1» нет входа zolvent_chart_view.\n",
                   {"one place"}},
        ModuleCase{"a module whose entry point makes no view", AtThePlace::NullEntry, false, 3,
                   "zolvent: Не удалось сохранить график «chart.png»: модуль «%1» не дал графика.\n", {"one place"}}),
    common::NameOf<ModuleCase>);
// clang-format on

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);  // for QProcess
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
