/*
 * Turns a fault into the message shown to the user, with the boxes named by caption in the fault's
 * own order.
 */
#include "calculator/text/fault_message.h"

#include <QStringList>

#include "calculator/text/captions.h"
#include "common/text/fault_text.h"

namespace calculator {

QString FaultMessage(const UnitCostFault& fault) {
    QStringList boxes;
    for (const Box box : fault.boxes) boxes << QString::fromUtf8(BoxCaption(box));
    return common::FaultText(fault.kind, QString(), QString(), boxes);
}

}  // namespace calculator
