/*
 * Shows the calculator's window and passes its boxes through the sheet calculation. The
 * constructor builds the controls from the kControls table into arrays indexed by control number,
 * so a Box or Figure value leads straight to its widget. The button, or Return in a box, starts
 * Calculate, which copies the texts to the window's sheet, runs the model on it and updates the
 * labels, with a message after them if there was a fault. The sheet is kept between clicks, and
 * its form-level values with it.
 */
#include "calculator/window/main_window.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "calculator/text/captions.h"
#include "calculator/text/fault_message.h"
#include "common/text/decimal_separator.h"
#include "common/window/click_run.h"
#include "common/window/look.h"
#include "common/window/program.h"
#include "common/window/program_icon.h"
#include "common/window/window_parts.h"

namespace calculator {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setWindowIcon(common::ProgramIcon());

    auto* client = new QWidget(this);
    client->setFixedSize(common::Px(kClientWidth), common::Px(kClientHeight));
    common::Paint(client, common::TableColour(common::kSystemMenuText), common::TableColour(common::kYellow));
    setCentralWidget(client);
    BuildControls(client);
    BuildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The button comes second in the tab order, between the firms and the capacity; each call
    // continues the chain from the widget placed before.
    setTabOrder(BoxFor(Box::Firms), cal_);
    setTabOrder(cal_, BoxFor(Box::Capacity));
    setTabOrder(BoxFor(Box::Capacity), BoxFor(Box::Production));
    BoxFor(Box::Firms)->setFocus();
}

void MainWindow::BuildControls(QWidget* client) {
    for (const ControlRow& c : kControls) {
        const QRect place = common::TwipsRect(c.left, c.top, c.width, c.height);
        switch (c.kind) {
            case ControlKind::Label: {
                // Empty for 1 and 2, the results; the cast to Figure below relies on Figure's
                // values being the label numbers.
                const QString caption = QString::fromUtf8(LabelCaption(c.number));
                const QString name = common::Numbered("Label", c.number);
                const QColor background = common::TableColour(common::kSystemMenuText);
                const QColor text = common::TableColour(common::kYellow);
                // A label without a caption is a result the calculation writes.
                labels_[c.number] =
                    caption.isEmpty()
                        ? common::AddResult(client, name, place,
                                            QString::fromUtf8(FigureCaption(static_cast<Figure>(c.number))), background,
                                            text, c.alignment)
                        : common::AddLabel(client, name, place, caption, background, text, c.alignment);
                break;
            }
            case ControlKind::Box:
                // The system's standard look.
                boxes_[c.number] = common::AddBox(client, common::Numbered("Text", c.number), place);
                boxes_[c.number]->setAccessibleName(QString::fromUtf8(BoxCaption(static_cast<Box>(c.number))));
                break;
            case ControlKind::Button:
                cal_ = common::AddButton(client, QStringLiteral("Cal"), place, QString::fromUtf8(kCalculateCaption));
                break;
        }
    }
    connect(cal_, &QPushButton::clicked, this, &MainWindow::Calculate);
    // Return in a box presses "Рассчитать".
    for (QLineEdit* box : boxes_) {
        // Slots without a control, such as 0, hold null. click() goes through the button's own
        // signal, so Return and the button run the same Calculate.
        if (box != nullptr) connect(box, &QLineEdit::returnPressed, cal_, &QPushButton::click);
    }
}

void MainWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("File"));
    common::AddExitAction(file, QStringLiteral("Выход"));
}

void MainWindow::Calculate() {
    // Box numbers run from 1 to 3 without gaps, and each needs its row in kControls, or boxes_[n]
    // has no widget to read.
    for (int n = 1; n <= kHighestBox; ++n) sheet_.boxes[n] = boxes_[n]->text().toStdString();
    sheet_.separator = common::DecimalSeparator();
    const UnitCostRun run = RunUnitCost(sheet_);
    // The labels are updated first, so the message appears over results that already belong to
    // this click.
    common::ShowWritten(run, [this](Figure figure) { return LabelFor(figure); });
    if (run.fault) common::ShowFaultMessage(this, FaultMessage(*run.fault));
}

}  // namespace calculator
