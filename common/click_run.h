// One click of a calculating button and what happens when it faults.
//
// The steps of a click write their result captions through a ClickRun. When a
// step raises a CalcError the steps stop there; captions written before keep
// their new text, every result caption the click has not yet written is
// emptied, so no figure of an earlier click stands beside the new inputs, and
// a modal message on the window names the fault. After OK the window stays
// open with every box as typed.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

#include "numeric/calc_value.h"

class QLabel;
class QWidget;

namespace ui {

// The fault as the message names it.
QString FaultName(numeric::FaultKind kind);

// The object name of the fault message, for finding it in the window.
inline constexpr char kFaultMessageName[] = "FaultMessage";

class ClickRun {
public:
    ClickRun(QWidget* window, QList<QLabel*> results);

    // Writes a result caption.
    void Show(QLabel* result, const std::string& text);
    // The current text of a caption, to read back.
    static std::string Caption(const QLabel* label);

    // The report line whose steps run from here on; the message names it
    // by its caption when one of them faults.
    void At(const QLabel* lineCaption) { line_ = lineCaption; }

    // Runs the steps; false when they faulted.
    bool Run(const std::function<void()>& steps);

private:
    void ReportFault(numeric::FaultKind kind);

    QWidget* window_;
    QList<QLabel*> unwritten_;
    const QLabel* line_ = nullptr;
};

}  // namespace ui
