#include "common/program.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

#include "common/look.h"
#include "common/program_icon.h"

namespace ui {

void SetUpProgram(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setWindowIcon(ProgramIcon());
    // The windows are laid out for the classic 8-point dialog font.
    QApplication::setFont(MsSansSerif(8));
}

void EndProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

std::string DecimalSeparator() {
    // The default locale is the user's locale; it is read afresh each time.
    return QLocale().decimalPoint().toStdString();
}

}  // namespace ui
