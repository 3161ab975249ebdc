#include "common/window/program.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

#include "common/window/look.h"
#include "common/window/program_icon.h"

namespace common {

void SetUpProgram(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setWindowIcon(ProgramIcon());
    // The windows are laid out for the classic 8-point dialog font.
    QApplication::setFont(MsSansSerif(8));
    // The programs speak Russian whatever the user's locale, so Qt's
    // Russian texts are loaded always. Without the translation installed
    // Qt's texts stay English and nothing else changes.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

void EndProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

QAction* AddExitAction(QMenu* menu, const QString& caption, std::function<bool()> mayEnd) {
    QAction* exit = menu->addAction(caption);
    exit->setObjectName(QStringLiteral("Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // From the program's other windows too: the loan-limit window has no
    // menu of its own.
    exit->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(exit, &QAction::triggered, menu, [mayEnd = std::move(mayEnd)] {
        if (!mayEnd || mayEnd()) EndProgram();
    });
    return exit;
}

namespace {

// Fusion lays a plain separator out two pixels high, and a leading one then
// lies under the menu's one-pixel border and is never seen. Seven pixels, as
// classic menus have, put its line in the clear.
class SeparatorStyle : public QProxyStyle {
public:
    SeparatorStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuItem && item != nullptr && item->menuItemType == QStyleOptionMenuItem::Separator &&
            item->text.isEmpty()) {
            result.setHeight(std::max(result.height(), kSeparatorHeight));
        }
        return result;
    }

private:
    static constexpr int kSeparatorHeight = 7;
};

}  // namespace

void ShowSeparators(QMenu* menu) {
    menu->setSeparatorsCollapsible(false);
    auto* style = new SeparatorStyle;
    style->setParent(menu);  // a widget does not own its style
    menu->setStyle(style);
}

}  // namespace common
