/*
 * Puts a calculation fault into words: FaultText begins with what FaultName gives for the kind,
 * then adds the line, the block and the boxes, each only where it is not empty.
 */
#include "common/text/fault_text.h"

namespace common {

QString FaultName(numeric::FaultKind kind) {
    switch (kind) {
        case numeric::FaultKind::DivisionByZero: return QStringLiteral("Деление на ноль");
        case numeric::FaultKind::Overflow: return QStringLiteral("Переполнение");
        case numeric::FaultKind::TypeMismatch: return QStringLiteral("Несоответствие типов");
    }
    // A kind with no case gives a null string, and FaultText then starts straight at the first
    // part it adds.
    return {};
}

QString FaultText(numeric::FaultKind kind, const QString& line, const QString& block, const QStringList& boxes) {
    QString text = FaultName(kind);
    if (!line.isEmpty()) text += QStringLiteral(": «%1»").arg(line);
    if (!block.isEmpty()) text += QStringLiteral(" (%1)").arg(block);
    if (!boxes.isEmpty()) {
        QStringList quoted;
        for (const QString& box : boxes) quoted << QStringLiteral("«%1»").arg(box);
        text += QStringLiteral(". Проверьте: ") + quoted.join(QStringLiteral(", "));
    }
    return text;
}

}  // namespace common
