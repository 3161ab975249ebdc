// What a window shows of a calculation run over its sheet: the captions the
// run wrote, in order; the results it did not reach, emptied, so no figure
// of an earlier click stands beside the new inputs; and, when the run
// faulted, a modal message on the window that names the fault, the line it
// stopped on and the boxes to look at. After OK the window stays open with
// every box as typed.
#pragma once

#include <QLabel>
#include <QString>

class QWidget;

namespace common {

// The object name of the fault message, for finding it in the window.
inline constexpr char kFaultMessageName[] = "FaultMessage";

// Opens the fault message on the window and returns at once. Whenever the
// window is activated while the message is open, the message comes back to
// the front and takes the keyboard; Return and Escape close it.
void ShowFaultMessage(QWidget* window, const QString& text);

// Opens a critical message named objectName, modal to the window, and
// returns at once; it goes when OK is pressed.
void ShowMessage(QWidget* window, const QString& objectName, const QString& title, const QString& text);

// Writes what the run wrote into the labels labelOf gives for its lines,
// and empties the results it did not reach.
template <class Outcome, class LabelOf>
void ShowWritten(const Outcome& outcome, LabelOf&& labelOf) {
    for (const auto& write : outcome.written) labelOf(write.figure)->setText(QString::fromStdString(write.text));
    for (const auto line : outcome.unreached) labelOf(line)->clear();
}

}  // namespace common
