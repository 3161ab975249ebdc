#include "calculator/window/main_window.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "common/window/click_run.h"
#include "common/window/look.h"
#include "common/window/program.h"
#include "common/window/program_icon.h"
#include "common/window/window_parts.h"

namespace tables = calculator_layout;

CalculatorWindow::CalculatorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Calculate"));
    setWindowIcon(ui::ProgramIcon());

    auto* client = new QWidget(this);
    client->setFixedSize(ui::Px(tables::kClientWidth), ui::Px(tables::kClientHeight));
    ui::Paint(client, ui::TableColour(ui::kSystemMenuText), ui::TableColour(ui::kYellow));
    setCentralWidget(client);
    BuildControls(client);
    BuildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Box(calculator::Box::Firms), cal_);
    setTabOrder(cal_, Box(calculator::Box::Capacity));
    setTabOrder(Box(calculator::Box::Capacity), Box(calculator::Box::Production));
    Box(calculator::Box::Firms)->setFocus();
}

void CalculatorWindow::BuildControls(QWidget* client) {
    for (const tables::ControlRow& c : tables::kControls) {
        const QRect place = ui::TwipsRect(c.left, c.top, c.width, c.height);
        const QString caption = QString::fromUtf8(c.caption);
        switch (c.kind) {
            case tables::Kind::Label: {
                const QString name = ui::Numbered("Label", c.number);
                const QColor background = ui::TableColour(ui::kSystemMenuText);
                const QColor text = ui::TableColour(ui::kYellow);
                // A label without a caption is a result the calculation writes.
                labels_[c.number] =
                    caption.isEmpty()
                        ? ui::AddResult(client, name, place,
                                        QString::fromUtf8(tables::CaptionOf(static_cast<calculator::Line>(c.number))),
                                        background, text, c.alignment)
                        : ui::AddLabel(client, name, place, caption, background, text, c.alignment);
                break;
            }
            case tables::Kind::Box:
                // The system's standard look.
                boxes_[c.number] = ui::AddBox(client, ui::Numbered("Text", c.number), place);
                boxes_[c.number]->setAccessibleName(
                    QString::fromUtf8(tables::CaptionOf(static_cast<calculator::Box>(c.number))));
                break;
            case tables::Kind::Button:
                cal_ = ui::AddButton(client, QStringLiteral("Cal"), place, caption);
                break;
        }
    }
    connect(cal_, &QPushButton::clicked, this, &CalculatorWindow::CalClick);
}

void CalculatorWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("File"));
    ui::AddExitAction(file, QStringLiteral("Выход"));
}

void CalculatorWindow::CalClick() {
    for (int n = 1; n <= tables::kHighestBox; ++n) sheet_.boxes[n] = boxes_[n]->text().toStdString();
    sheet_.separator = ui::DecimalSeparator();
    const calculator::Run run = calculator::RunUnitCost(sheet_);
    ui::ShowWritten(run, [this](calculator::Line line) { return Label(line); });
    if (!run.fault) return;
    QStringList boxes;
    for (const calculator::Box box : run.fault->boxes) {
        for (const tables::BoxCaptionRow& row : tables::kBoxCaptions) {
            if (row.box == box) boxes << labels_[row.label]->text();
        }
    }
    ui::ShowFaultMessage(this, ui::FaultText(run.fault->kind, QString(), QString(), boxes));
}
