/*
 * Builds a fixed-size calculator window from a table of controls and computes capacity use and
 * unit cost on a button click. The constructor lays the rows out on a painted client widget, then
 * looks up by object name the controls the class works with. A click parses the three boxes, has
 * the numeric model store both results in the window's members, and shows them in two labels.
 * BuildControls has to run before the tab order and focus are set, since both use the pointers it
 * fills.
 */
#include "calculator/calculator_window.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <limits>

#include "common/click_run.h"
#include "common/look.h"
#include "common/program.h"
#include "common/program_icon.h"
#include "numeric/number_text.h"
#include "numeric/unit_cost.h"

namespace {

enum class Kind { Label, Box, Button };

// One row of the window. The name becomes the widget's object name, by which BuildControls finds
// it again; the caption and alignment of a box are not used.
struct Control {
    Kind kind;
    const char* name;
    const char* caption;
    int left, top, width, height;  // twips
    Qt::Alignment alignment;
};

// The window's controls, top to bottom.
constexpr Control kControls[] = {
    {Kind::Label, "Label3", "Число фирм в лиге", 240, 120, 1575, 255, Qt::AlignHCenter},
    {Kind::Box, "Text1", "", 240, 480, 1575, 375, Qt::AlignLeft},
    {Kind::Label, "Label4", "Мощность", 240, 840, 1575, 255, Qt::AlignHCenter},
    {Kind::Box, "Text2", "", 240, 1200, 1575, 375, Qt::AlignLeft},
    {Kind::Label, "Label5", "Производство", 240, 1560, 1575, 255, Qt::AlignHCenter},
    {Kind::Box, "Text3", "", 240, 1920, 1575, 375, Qt::AlignLeft},
    {Kind::Button, "Cal", "Рассчитать", 240, 2520, 1575, 735, Qt::AlignHCenter},
    {Kind::Label, "Label6", "Использование мощности (%)", 360, 3360, 1455, 495, Qt::AlignHCenter},
    {Kind::Label, "Label2", "", 360, 3960, 1455, 375, Qt::AlignLeft},
    {Kind::Label, "Label7", "Себестоимость", 360, 4440, 1455, 255, Qt::AlignHCenter},
    {Kind::Label, "Label1", "", 360, 4800, 1455, 375, Qt::AlignLeft},
};

// Also in twips. Each row ends at 1815 (240 + 1575 or 360 + 1455) and the lowest at 4800 + 375 =
// 5175, so a control moved or added has to stay within 2160 by 5715 or the client widget clips it.
constexpr int kClientWidth = 2160;
constexpr int kClientHeight = 5715;

}  // namespace

CalculatorWindow::CalculatorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Calculate"));
    setWindowIcon(ui::ProgramIcon());

    auto* client = new QWidget(this);
    client->setFixedSize(ui::Px(kClientWidth), ui::Px(kClientHeight));
    ui::Paint(client, ui::TableColour(ui::kSystemMenuText), ui::TableColour(ui::kYellow));
    setCentralWidget(client);
    BuildControls(client);
    BuildMenu();
    // The window takes the size its layout asks for, the fixed client plus the menu bar, and
    // cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Each call puts the second widget right after the first, so the calls have to follow the
    // chain: Text1, the button, Text2, Text3.
    setTabOrder(text1_, cal_);
    setTabOrder(cal_, text2_);
    setTabOrder(text2_, text3_);
    text1_->setFocus();
}

void CalculatorWindow::BuildControls(QWidget* client) {
    for (const Control& c : kControls) {
        QWidget* widget = nullptr;
        const QString caption = QString::fromUtf8(c.caption);
        switch (c.kind) {
            case Kind::Label: {
                auto* label = new QLabel(caption, client);
                label->setAlignment(c.alignment | Qt::AlignTop);
                label->setWordWrap(true);
                ui::Paint(label, ui::TableColour(ui::kSystemMenuText), ui::TableColour(ui::kYellow));
                widget = label;
                break;
            }
            case Kind::Box: {
                auto* box = new QLineEdit(client);
                // Lifts QLineEdit's default limit of 32767 characters, so long input is not cut.
                box->setMaxLength(std::numeric_limits<int>::max());
                widget = box;
                break;
            }
            case Kind::Button: {
                auto* button = new QPushButton(caption, client);
                button->setAutoDefault(false);
                widget = button;
                break;
            }
        }
        widget->setObjectName(QString::fromLatin1(c.name));
        widget->setGeometry(ui::TwipsRect(c.left, c.top, c.width, c.height));
        if (c.kind != Kind::Label) widget->setPalette(QApplication::palette());  // the system's standard look
    }
    // findChild returns null when no child has that name and type, and the constructor uses these
    // pointers at once: renaming a row of kControls means renaming it here.
    text1_ = client->findChild<QLineEdit*>(QStringLiteral("Text1"));
    text2_ = client->findChild<QLineEdit*>(QStringLiteral("Text2"));
    text3_ = client->findChild<QLineEdit*>(QStringLiteral("Text3"));
    cal_ = client->findChild<QPushButton*>(QStringLiteral("Cal"));
    label1_ = client->findChild<QLabel*>(QStringLiteral("Label1"));
    label2_ = client->findChild<QLabel*>(QStringLiteral("Label2"));
    connect(cal_, &QPushButton::clicked, this, &CalculatorWindow::CalClick);
}

void CalculatorWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("File"));
    ui::AddExitAction(file, QStringLiteral("Выход"));
}

void CalculatorWindow::CalClick() {
    ui::ClickRun run(this, {label2_, label1_});
    // Parsing and computing happen inside the callback, so an exception from either leaves both
    // Show calls unreached; the results appear only after the model has returned.
    run.Run([&] {
        const numeric::CalcValue firms = numeric::DoubleValue(numeric::ParseInput(text1_->text().toStdString()));
        const numeric::CalcValue capacity = numeric::DoubleValue(numeric::ParseInput(text2_->text().toStdString()));
        const numeric::CalcValue production = numeric::DoubleValue(numeric::ParseInput(text3_->text().toStdString()));
        numeric::ComputeUnitCost(firms, capacity, production, capacityUse_, unitCost_);
        run.Show(label2_, numeric::FormatCurrency(capacityUse_, ui::DecimalSeparator()));
        run.Show(label1_, numeric::FormatCurrency(unitCost_, ui::DecimalSeparator()));
    });
}
