#include "common/window/program.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <cstring>

#include "common/window/look.h"
#include "common/window/program_icon.h"

namespace common {

namespace {

// Qt's own texts that its Russian translation leaves in English: the type
// the file dialog gives a folder, a file or a drive (texts of
// QAbstractFileIconProvider since Qt 6, which the translation has none
// of), and two of the dialog's own. Asked before Qt's own translation; any
// other text it leaves to that.
struct QtWordRow {
    const char* context;
    const char* source;
    const char* russian;
};
// clang-format off
constexpr QtWordRow kMissingQtWords[] = {
    {"QAbstractFileIconProvider", "Folder",         "Папка"},
    {"QAbstractFileIconProvider", "File",           "Файл"},
    {"QAbstractFileIconProvider", "%1 File",        "Файл %1"},
    {"QAbstractFileIconProvider", "Drive",          "Диск"},
    {"QFileDialog",               "Confirm Delete", "Подтверждение удаления"},
    {"QFileDialog",               "Computer",       "Компьютер"},
};
// clang-format on

class MissingQtWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || source == nullptr) return {};
        for (const QtWordRow& row : kMissingQtWords) {
            if (std::strcmp(context, row.context) == 0 && std::strcmp(source, row.source) == 0)
                return QString::fromUtf8(row.russian);
        }
        return {};
    }
};

// Qt's file dialog sizes its columns for English samples («mp3Folder»,
// «10/29/81 02:02PM») in the font it was made with, which Russian texts
// and a larger font may exceed. Each dialog, once shown and whenever a
// folder it lists has been read, widens every column but the name's to its
// header and to the texts in view.
class WideFileColumns : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (dialog == nullptr || dialog->property(kWidened).toBool()) return false;
        dialog->setProperty(kWidened, true);
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (tree == nullptr) return false;  // a dialog of the desktop's own
        Widen(tree);
        if (auto* model = dialog->findChild<QFileSystemModel*>()) {
            connect(model, &QFileSystemModel::directoryLoaded, tree, [tree = QPointer<QTreeView>(tree)] {
                if (tree != nullptr) Widen(tree);
            });
        }
        return false;
    }

    static void Widen(QTreeView* tree) {
        QHeaderView* header = tree->header();
        const QAbstractItemView* view = tree;  // where the size hint of a column is public
        for (int column = 1; column < header->count(); ++column) {
            const int wanted = std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
            if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
        }
    }

private:
    static constexpr char kWidened[] = "zolventColumnsWidened";
};

}  // namespace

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
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new MissingQtWords(&app));
    // The application, the parent of both, owns them.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    app.installEventFilter(new WideFileColumns(&app));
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
