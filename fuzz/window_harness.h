// Fuzzing a window's calculating click headless: the fuzzer's bytes become
// the texts of the boxes the click reads, and every run must end with the
// click's results or a named calculation fault.
#pragma once

#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>

class QLineEdit;
class QWidget;

namespace fuzz {

// Starts the one application of the run on the offscreen platform, unless
// another platform is asked for.
void StartHeadlessApplication();

// The one window of the run, made and shown with the application on the
// first input, and kept for every later input as the program keeps it.
template <class Window>
Window* TheWindow() {
    static Window* const window = [] {
        StartHeadlessApplication();
        auto* w = new Window;
        w->show();
        return w;
    }();
    return window;
}

// The bytes as the texts of boxCount boxes, split as SplitBoxTexts does. Each
// text is read as UTF-8, so invalid sequences arrive as replacement
// characters, as a paste can bring.
QStringList BoxTexts(const std::uint8_t* data, std::size_t size, qsizetype boxCount);

// Puts texts into boxes, runs click, and checks what must hold after any
// click (common::CheckAfterClick). Every handler reports its faults in
// the window; a CalcError escaping the click would end the program, so it is
// left to end the run as a finding. Returns whether the click faulted.
bool ClickWith(QWidget* window, const QList<QLineEdit*>& boxes, const QStringList& texts,
               const std::function<void()>& click);

}  // namespace fuzz
