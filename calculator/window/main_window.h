// The unit cost calculator's one window, "Calculate".
#pragma once

#include <QMainWindow>

#include <array>

#include "calculator/window/layout.h"
#include "calculator/sheet/sheet.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CalculatorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit CalculatorWindow(QWidget* parent = nullptr);

    // The window's form-level values, set by each click of "Рассчитать".
    numeric::Currency capacityUse() const { return sheet_.capacityUse; }
    numeric::Currency unitCost() const { return sheet_.unitCost; }

private:
    void BuildControls(QWidget* client);
    void BuildMenu();
    void CalClick();

    QLineEdit* Box(calculator::Box box) const { return boxes_[static_cast<std::size_t>(box)]; }
    QLabel* Label(calculator::Line line) const { return labels_[static_cast<std::size_t>(line)]; }

    std::array<QLineEdit*, calculator_layout::kHighestBox + 1> boxes_{};   // boxes_[n] is Textn
    std::array<QLabel*, calculator_layout::kHighestLabel + 1> labels_{};  // labels_[n] is Labeln
    QPushButton* cal_ = nullptr;
    calculator::Sheet sheet_;
};
