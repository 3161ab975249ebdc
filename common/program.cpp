#include "common/program.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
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

QAction* AddExitAction(QMenu* menu, const QString& caption) {
    QAction* exit = menu->addAction(caption);
    exit->setObjectName(QStringLiteral("Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(exit, &QAction::triggered, menu, [] { EndProgram(); });
    return exit;
}

std::string DecimalSeparator() {
    // The default locale is the user's locale; it is read afresh each time.
    return QLocale().decimalPoint().toStdString();
}

}  // namespace ui
