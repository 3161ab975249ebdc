// The unit cost calculator's one window, "Calculate".
#pragma once

#include <QMainWindow>

#include <array>

#include "calculator/sheet/sheet.h"
#include "calculator/window/layout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace calculator {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The window's form-level values, set by each click of "Рассчитать".
    numeric::Currency capacityUse() const { return sheet_.capacityUse; }
    numeric::Currency unitCost() const { return sheet_.unitCost; }

private:
    void BuildControls(QWidget* client);
    void BuildMenu();
    void Calculate();

    QLineEdit* BoxFor(Box box) const { return boxes_[static_cast<std::size_t>(box)]; }
    QLabel* LabelFor(Figure figure) const { return labels_[static_cast<std::size_t>(figure)]; }

    std::array<QLineEdit*, kHighestBox + 1> boxes_{};  // boxes_[n] is Textn
    std::array<QLabel*, kHighestLabel + 1> labels_{};  // labels_[n] is Labeln
    QPushButton* cal_ = nullptr;
    Sheet sheet_;
};

}  // namespace calculator
