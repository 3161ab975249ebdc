// The unit cost calculator's one window, "Calculate".
#pragma once

#include <QMainWindow>

#include "numeric/calc_value.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CalculatorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit CalculatorWindow(QWidget* parent = nullptr);

    // The window's form-level values, set by each click of "Рассчитать".
    numeric::Currency capacityUse() const { return capacityUse_; }
    numeric::Currency unitCost() const { return unitCost_; }

private:
    void BuildControls(QWidget* client);
    void BuildMenu();
    void CalClick();

    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QPushButton* cal_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;

    numeric::Currency capacityUse_{};
    numeric::Currency unitCost_{};
};
