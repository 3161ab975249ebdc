#include "planner/window/loan_limit_warning.h"

#include <QLabel>
#include <QPushButton>

#include "common/window/look.h"
#include "common/window/program_icon.h"
#include "common/window/window_parts.h"

LoanLimitWindow::LoanLimitWindow() : QWidget(nullptr) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Ошибка"));
    setWindowIcon(ui::ProgramIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    ui::Paint(this, ui::TableColour(ui::kBlack), ui::TableColour(ui::kYellow));
    resize(ui::Px(4770), ui::Px(3300));

    ui::AddPicture(this, QStringLiteral("Image1"), ui::TwipsRect(720, 1080, 480, 480),
                   [](int size, qreal ratio) { return ui::WarningSignPixmap(size, ratio); });

    QLabel* message = ui::AddLabel(this, QStringLiteral("Label1"), ui::TwipsRect(1320, 1200, 2775, 375),
                                   QString::fromUtf8(kLoanLimitWarning), ui::TableColour(ui::kBlack),
                                   ui::TableColour(ui::kYellow), Qt::AlignHCenter);
    ui::SetTableFont(message, 9.75);

    QPushButton* ok = ui::AddButton(this, QStringLiteral("Command1"), ui::TwipsRect(1440, 2400, 1935, 375),
                                    QStringLiteral("OK"), ui::TableColour(ui::kOlive));
    ui::SetTableFont(ok, 9.75);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    ok->setFocus();
}

LoanLimitError::~LoanLimitError() { delete window_.data(); }

void LoanLimitError::Show() {
    if (window_ == nullptr) window_ = new LoanLimitWindow;
    window_->show();
    window_->raise();
    window_->activateWindow();
}
