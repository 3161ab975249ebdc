// The calculator's "Рассчитать" on any texts in its three boxes, through the
// real window: every click ends with both results, numbers as the window
// writes them, or with a named fault, and the boxes keep their texts.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator/calculator_window.h"
#include "common/testing/widget_test.h"
#include "fuzz/window_harness.h"

using widget_test::Child;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CalculatorWindow* const window = fuzz::TheWindow<CalculatorWindow>();
    const QList<QLineEdit*> boxes = {Child<QLineEdit>(window, "Text1"), Child<QLineEdit>(window, "Text2"),
                                     Child<QLineEdit>(window, "Text3")};
    auto* cal = Child<QPushButton>(window, "Cal");
    if (!fuzz::ClickWith(window, boxes, fuzz::BoxTexts(data, size, boxes.size()), [cal] { cal->click(); })) {
        fuzz::ExpectNumberCaption(Child<QLabel>(window, "Label2")->text(), "Label2");
        fuzz::ExpectNumberCaption(Child<QLabel>(window, "Label1")->text(), "Label1");
    }
    return 0;
}
