// The report as `zolvent --report` prints it, rebuilt from one column of a
// table of the decisions tried side by side (a variant's column of the
// comparison, or a row of a sweep turned on its side), so that a test can
// hold the table against the printed report of the same boxes. Only the
// report's own tables (kReportLines, the captions) say which cell is which
// line; nothing of the code that made the table.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>

#include "planner/sheet/report_lines.h"
#include "planner/text/captions.h"

namespace report_from_table {

// Written out here, so that a wrong name in the code cannot pass.
inline bool IsFaultName(const QString& text) {
    return text == QStringLiteral("Деление на ноль") || text == QStringLiteral("Переполнение") ||
           text == QStringLiteral("Несоответствие типов");
}

// The cells of a column: the figure's cell by its place in the report's
// figures, the loan-limit cell, the estimate's cell.
struct Column {
    std::function<QString(std::size_t figure)> figure;
    QString loanLimit;
    QString rating;
};

// The report's lines the column stands for; a fault's cell stands for the
// fault message, written as "fault: " and the fault's name.
inline QStringList ReportLines(const Column& column) {
    QStringList lines;
    QString fault;
    std::optional<planner::Block> block;
    std::size_t i = 0;
    for (const planner::ReportLine& line : planner::kReportLines) {
        QStringList fields{QString::fromUtf8(planner::CaptionText(line.caption))};
        bool shown = false;
        for (const planner::Figure figure : line.figures) {
            if (figure == planner::Figure::None) continue;
            QString cell = column.figure(i++);
            if (IsFaultName(cell)) {
                fault = cell;
                cell.clear();
            }
            shown = shown || !cell.isEmpty();
            fields << cell;
        }
        if (!shown) continue;
        if (line.suffix != planner::Caption::None) fields << QStringLiteral("%");
        if (block != line.block) {
            block = line.block;
            lines << QString::fromUtf8(planner::BlockOf(line.block).heading);
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    if (column.loanLimit == QString::fromUtf8(planner::kLoanLimitWarningText)) lines << column.loanLimit;
    if (!fault.isEmpty()) lines << QStringLiteral("fault: ") + fault;
    if (IsFaultName(column.rating)) {
        lines << QStringLiteral("fault: ") + column.rating;
    } else if (!column.rating.isEmpty()) {
        lines << QStringLiteral("РИФ\t") + column.rating;
    }
    return lines;
}

// A row of a sweep's text, split at its tabs: the swept value, each report
// figure in the report's order, the estimate, the loan-limit cell and the
// note.
inline Column SweepRowColumn(const QStringList& fields) {
    const auto figures = static_cast<qsizetype>(planner::kReportFigures.size());
    return Column{[fields](std::size_t i) { return fields.value(static_cast<qsizetype>(i) + 1); },
                  fields.value(figures + 2), fields.value(figures + 1)};
}

// The printed report's lines against those rebuilt: equal, a fault message
// beginning with the name the cell gave.
inline void ExpectSameReport(const QStringList& printed, const QStringList& rebuilt) {
    ASSERT_EQ(printed.size(), rebuilt.size()) << printed.join('\n').toStdString() << "\n---\n"
                                              << rebuilt.join('\n').toStdString();
    for (qsizetype i = 0; i < printed.size(); ++i) {
        if (rebuilt[i].startsWith(QStringLiteral("fault: "))) {
            EXPECT_TRUE(printed[i].startsWith(rebuilt[i].mid(7))) << printed[i].toStdString();
        } else {
            EXPECT_EQ(printed[i].toStdString(), rebuilt[i].toStdString());
        }
    }
}

// The lines of a report text, without the newline after the last.
inline QStringList LinesOf(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace report_from_table
