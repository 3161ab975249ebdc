#include "fuzz/window_harness.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

#include "common/program.h"
#include "common/testing/widget_test.h"
#include "fuzz/outcome.h"
#include "numeric/number_text.h"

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
    ui::SetUpProgram(*app);
    QApplication::setQuitOnLastWindowClosed(false);
}

QStringList BoxTexts(const std::uint8_t* data, std::size_t size, qsizetype boxCount) {
    QStringList texts;
    const auto* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;
    while (texts.size() < boxCount) {
        const char* stop = std::find(text, end, '\0');
        texts << QString::fromUtf8(text, stop - text);
        text = stop == end ? end : stop + 1;
    }
    return texts;
}

bool ClickWith(QWidget* window, const QList<QLineEdit*>& boxes, const QStringList& texts,
               const std::function<void()>& click) {
    for (qsizetype i = 0; i < boxes.size(); ++i) boxes[i]->setText(texts[i]);
    click();
    const widget_test::AfterClick after = widget_test::CheckAfterClick(window, boxes, texts);
    if (!after.problems.isEmpty()) Finding(after.problems.join(QStringLiteral("; ")).toStdString());
    return after.faultMessage;
}

void ExpectNumberCaption(const QString& caption, const char* name) {
    const std::string text = caption.toStdString();
    const Outcome read = OutcomeOf([&] { return numeric::ParseCaption(text, ui::DecimalSeparator()); });
    if (read.fault) Finding(std::string(name) + " shows \"" + text + "\", not a number");
}

}  // namespace fuzz
