#include "fuzz/window_harness.h"

#include <QApplication>
#include <QLineEdit>

#include "common/widget_test/widget_test.h"
#include "common/window/program.h"
#include "fuzz/box_texts.h"
#include "fuzz/outcome.h"

namespace fuzz {

void StartHeadlessApplication() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: libFuzzer ends the process through exit(), after Qt
    // may have torn down the globals a destructor would still use.
    auto* app = new QApplication(argc, argv);
    common::SetUpProgram(*app);
    QApplication::setQuitOnLastWindowClosed(false);
}

QStringList BoxTexts(const std::uint8_t* data, std::size_t size, qsizetype boxCount) {
    QStringList texts;
    for (const std::string& text : SplitBoxTexts(data, size, static_cast<std::size_t>(boxCount))) {
        texts << QString::fromStdString(text);
    }
    return texts;
}

bool ClickWith(QWidget* window, const QList<QLineEdit*>& boxes, const QStringList& texts,
               const std::function<void()>& click) {
    for (qsizetype i = 0; i < boxes.size(); ++i) boxes[i]->setText(texts[i]);
    click();
    const common::AfterClick after = common::CheckAfterClick(window, boxes, texts);
    if (!after.problems.isEmpty()) Finding(after.problems.join(QStringLiteral("; ")).toStdString());
    return after.faultMessage;
}

}  // namespace fuzz
