// Draws both windows with a worked example, for the README:
//   screenshot <folder>
// writes <folder>/planner.png and <folder>/calculator.png, the planner's
// report with figures longer than their labels as
// <folder>/planner-long-numbers.png, and the variants window as
// <folder>/variants.png (three variants: one within the loan ceiling, one
// over it, one whose report faults) and <folder>/variants-sweep.png (a
// sweep of production where the loans stay within the ceiling in two
// pieces, with its chart) and <folder>/variants-grid.png (production by
// price, the cells over the loan ceiling greyed). The controls are
// reached by their object names only, the way a user reaches them by their
// captions, so the pictures follow the windows whatever their code becomes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QTabWidget>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "calculator/window/main_window.h"
#include "common/window/program.h"
#include "planner/sheet/tests/worked_example.h"
#include "planner/window/main_window.h"

namespace {

// The planner's worked example (the tests' own, planner/sheet/tests/
// worked_example.h) in boxes Text1 to Text24 of the period, then Text25 to
// Text27 of the rating panel.
constexpr const char* kRating[] = {"1000", "500", "3"};
// Changes to the worked example whose figures are wider than their labels:
// a machine cost of 300 (capacity next period 756.666666666667 and 6.66…
// added machines), a storage cost of a third, a loan limit of ten million.
constexpr planner::BoxText kLongNumbers[] = {
    {planner::Box::MachineCost, "300"},
    {planner::Box::StorageCost, "0.3333333333333333"},
    {planner::Box::MainLoanLimit, "10000000"},
};
// The plan whose loans stay within the ceiling for a production of 0 to 50
// and 725 to 825 only (Text1 to Text24, production left to the variants),
// with the rating panel filled; and the variants made of it: a production
// within the ceiling, one over it, and no firms in the league, which
// faults.
constexpr const char* kCeilingPlan[] = {"6",     "1000",  "50",   "",    "3000", "3000", "2000",  "650",   "11",
                                        "10000", "19",    "5000", "20",  "100",  "2000", "14300", "20000", "5000",
                                        "7000",  "30000", "4",    "100", "150",  "10",   "1000",  "500",   "3"};
struct VariantRow {
    const char* name;
    planner::BoxText change;
};
constexpr VariantRow kVariants[] = {
    {"Производство 775", {planner::Box::Production, "775"}},
    {"Производство 600", {planner::Box::Production, "600"}},
    {"Нет фирм", {planner::Box::Firms, "0"}},
};

// The calculator's: firms in the league, capacity, production.
constexpr const char* kUnitCost[] = {"6", "1000", "700"};

template <typename Control>
Control* Find(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) throw std::runtime_error("the window has no control " + name.toStdString());
    return control;
}

// Types texts[i] into the box TextN, N counting from first.
template <std::size_t count>
void Type(const QWidget& window, int first, const char* const (&texts)[count]) {
    for (std::size_t i = 0; i < count; ++i) {
        QLineEdit* box = Find<QLineEdit>(window, QStringLiteral("Text%1").arg(first + static_cast<int>(i)));
        box->setText(QString::fromLatin1(texts[i]));
        // A long number shows from its first digit, as when it is typed
        // and the box is left.
        box->setCursorPosition(0);
    }
}

// Types each text into its box, as Type does.
template <std::size_t count>
void Type(const QWidget& window, const planner::BoxText (&boxes)[count]) {
    for (const planner::BoxText& box : boxes) {
        QLineEdit* control = Find<QLineEdit>(window, QStringLiteral("Text%1").arg(planner::Number(box.box)));
        control->setText(QString::fromLatin1(box.text));
        control->setCursorPosition(0);
    }
}

// The planner starts maximised, and its restored size is smaller than its
// layout: the picture is of the window grown just enough to show every
// control, with the left and top margins on the right and below too.
void ShowWholeLayout(QMainWindow& window) {
    // The controls stand in the client area, inside the scroll area that
    // holds it where there is one; the window grows until the scroll area
    // holds them all.
    const QWidget* central = window.centralWidget();
    const QWidget* client = central;
    if (const auto* area = qobject_cast<const QScrollArea*>(central); area != nullptr && area->widget() != nullptr) {
        client = area->widget();
    }
    const QRect controls = client->childrenRect();
    const QSize grow(controls.right() + controls.left() - central->width(),
                     controls.bottom() + controls.top() - central->height());
    window.resize(window.size() + grow.expandedTo(QSize(0, 0)));
    QApplication::processEvents();
}

void Click(const QWidget& window, const char* button) {
    Find<QPushButton>(window, QString::fromLatin1(button))->click();
    QApplication::processEvents();
}

// Saves the window as it is drawn; any other window open beside it (a
// warning or a fault message) means the example did not come out.
void Save(QWidget& window, const QDir& folder, const char* name, QWidget* part = nullptr) {
    QApplication::processEvents();
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->isWindow() && other->windowType() != Qt::Popup) {
            throw std::runtime_error("a window \"" + other->windowTitle().toStdString() + "\" opened beside " + name);
        }
    }
    const QString file = folder.filePath(QString::fromLatin1(name));
    if (!(part != nullptr ? part : &window)->grab().save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
    std::printf("%s\n", qPrintable(file));
}

// Chooses the box of a sweep and types its first and last values and its
// step, into the controls whose names start with `name` («Sweep»:
// SweepBox, SweepFirst, SweepLast, SweepStep).
void TypeSweep(const QWidget& window, const char* name, planner::Box box, const char* first, const char* last,
               const char* step) {
    const auto part = [name](const char* what) { return QString::fromLatin1(name) + QString::fromLatin1(what); };
    Find<QComboBox>(window, part("Box"))->setCurrentIndex(planner::Number(box) - 1);
    Find<QLineEdit>(window, part("First"))->setText(QString::fromLatin1(first));
    Find<QLineEdit>(window, part("Last"))->setText(QString::fromLatin1(last));
    Find<QLineEdit>(window, part("Step"))->setText(QString::fromLatin1(step));
}

// Keeps the planner's boxes as a variant through "Запомнить вариант" and its
// dialog, under the name given.
void Remember(QMainWindow& planner, const char* name) {
    Find<QAction>(planner, QStringLiteral("RememberVariant"))->trigger();
    auto* dialog = Find<QInputDialog>(planner, QStringLiteral("VariantName"));
    dialog->setTextValue(QString::fromUtf8(name));
    dialog->accept();
    QApplication::processEvents();
}

// The variants window: the comparison, then the sweep of production from
// 0 to 1000 in steps of 25 over the first variant, within the loan ceiling.
void DrawVariants(planner::MainWindow& planner, const QDir& folder) {
    planner.showNormal();
    for (const VariantRow& variant : kVariants) {
        Type(planner, 1, kCeilingPlan);
        Find<QLineEdit>(planner, QStringLiteral("Text%1").arg(planner::Number(variant.change.box)))
            ->setText(QString::fromLatin1(variant.change.text));
        Remember(planner, variant.name);
    }
    Find<QAction>(planner, QStringLiteral("ShowVariants"))->trigger();
    QWidget* variants = planner.variantsWindow();
    if (variants == nullptr) throw std::runtime_error("the variants window did not open");
    planner.hide();
    // Tall enough for every row down to the estimate.
    variants->resize(1000, 1090);
    Save(*variants, folder, "variants.png");
    variants->resize(1000, 760);

    Find<QTabWidget>(*variants, QStringLiteral("Tabs"))->setCurrentIndex(1);
    TypeSweep(*variants, "Sweep", planner::Box::Production, "0", "1000", "25");
    Find<QComboBox>(*variants, QStringLiteral("SweepVariant"))->setCurrentIndex(0);
    Find<QComboBox>(*variants, QStringLiteral("ConditionKind"))->setCurrentIndex(3);
    Click(*variants, "RunSweep");
    // The rows come from a thread of their own.
    for (int i = 0; i < 500 && !Find<QWidget>(*variants, QStringLiteral("SweepBusy"))->isHidden(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Save(*variants, folder, "variants-sweep.png");

    // The table of two boxes: production by price over the first variant,
    // the cells over the loan ceiling greyed.
    auto* tabs = Find<QTabWidget>(*variants, QStringLiteral("Tabs"));
    tabs->setCurrentIndex(tabs->indexOf(Find<QWidget>(*variants, QStringLiteral("GridPanel"))));
    TypeSweep(*variants, "GridRow", planner::Box::Production, "0", "1000", "100");
    TypeSweep(*variants, "GridColumn", planner::Box::Price, "40", "60", "5");
    Find<QComboBox>(*variants, QStringLiteral("GridVariant"))->setCurrentIndex(0);
    Find<QComboBox>(*variants, QStringLiteral("GridConditionKind"))->setCurrentIndex(3);
    Click(*variants, "RunGrid");
    for (int i = 0; i < 500 && Find<QWidget>(*variants, QStringLiteral("CancelGrid"))->isEnabled(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Click(*variants, "GridFind");
    Save(*variants, folder, "variants-grid.png");
    variants->hide();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    common::SetUpProgram(app);
    // The examples are written with a decimal point, whoever draws them.
    QLocale::setDefault(QLocale::c());
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    try {
        planner::MainWindow planner;
        planner.showNormal();
        ShowWholeLayout(planner);
        Type(planner, planner::kWorkedExampleBoxes);
        Type(planner, 25, kRating);
        Click(planner, "Command2");
        Click(planner, "Command4");
        Save(planner, folder, "planner.png");
        for (const planner::BoxText& change : kLongNumbers) {
            Find<QLineEdit>(planner, QStringLiteral("Text%1").arg(planner::Number(change.box)))
                ->setText(QString::fromLatin1(change.text));
        }
        Click(planner, "Command2");
        Click(planner, "Command4");
        Save(planner, folder, "planner-long-numbers.png", Find<QWidget>(planner, QStringLiteral("Frame1")));
        planner.hide();

        calculator::MainWindow calculator;
        calculator.show();
        Type(calculator, 1, kUnitCost);
        Click(calculator, "Cal");
        Save(calculator, folder, "calculator.png");
        calculator.hide();

        DrawVariants(planner, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screenshot: %s\n", e.what());
        return 1;
    }
    return 0;
}
