#include "planner/text/grid_text.h"

#include <QStringList>

#include "common/text/fault_text.h"
#include "planner/text/captions.h"
#include "planner/text/trial_text.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }
QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }
QString Values(const SweepPlan& plan, std::string_view separator) {
    if (plan.count == 1) return ValueText(plan.first, separator);
    return QStringLiteral("от %1 до %2, шаг %3 (%4)")
        .arg(ValueText(plan.first, separator), ValueText(plan.last, separator), ValueText(plan.step, separator),
             QString::number(plan.count));
}

}  // namespace

QString GridCellText(const Grid& grid, std::size_t row, std::size_t column, std::size_t kept) {
    const GridCell& cell = grid.Cell(row, column);
    if (!cell.computed) return {};
    switch (grid.FigureOf(row, column, kept).shows()) {
        case GridFigure::Shows::Nothing: return {};
        case GridFigure::Shows::Text: {
            const std::string_view text = grid.FigureText(row, column, kept);
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case GridFigure::Shows::ReportFault:
        case GridFigure::Shows::RatingFault: return common::FaultName(cell.fault);
    }
    return {};
}

QString GridCorner(Box rows, Box columns) {
    return QStringLiteral("%1 \\ %2").arg(Words(BoxCaption(rows)), Words(BoxCaption(columns)));
}

QString GridText(const Grid& grid, std::size_t kept) {
    const std::string& separator = grid.separator();
    QString text = GridCorner(grid.plan().rows.box, grid.plan().columns.box);
    for (std::size_t column = 0; column < grid.columns(); ++column) {
        text += QLatin1Char('\t') + ValueText(grid.ColumnValue(column), separator);
    }
    text += QLatin1Char('\n');
    for (std::size_t row = 0; row < grid.rows(); ++row) {
        text += ValueText(grid.RowValue(row), separator);
        for (std::size_t column = 0; column < grid.columns(); ++column) {
            text += QLatin1Char('\t') + GridCellText(grid, row, column, kept);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString GridCellTip(const Grid& grid, std::size_t row, std::size_t column, std::size_t kept, bool fails) {
    const std::string& separator = grid.separator();
    QString tip = QStringLiteral("%1 = %2, %3 = %4: %5 %6")
                      .arg(Words(BoxCaption(grid.plan().rows.box)), ValueText(grid.RowValue(row), separator),
                           Words(BoxCaption(grid.plan().columns.box)), ValueText(grid.ColumnValue(column), separator),
                           Quoted(FigureCaption(grid.figures()[kept])), GridCellText(grid, row, column, kept));
    if (fails) tip += QStringLiteral("; ") + Words(kGridFailsText);
    // Several periods out: where the projection went wrong, by its period.
    const GridCell& cell = grid.Cell(row, column);
    if (cell.overLimitOnTheWay != 0)
        tip += QStringLiteral("; ") + Words(kOverLimitOnTheWayNote).arg(cell.overLimitOnTheWay);
    if (cell.endedAt != 0) tip += QStringLiteral("; ") + Words(kProjectionEndedNote).arg(cell.endedAt);
    return tip;
}

QString GridProblemText(const GridPlanning& planning) {
    switch (planning.problem) {
        case GridProblem::None: return {};
        case GridProblem::SameBox: return QStringLiteral("Выберите для строк и для столбцов разные поля.");
        case GridProblem::Rows: return QStringLiteral("Строки: ") + SweepProblemText(planning.sweepProblem);
        case GridProblem::Columns: return QStringLiteral("Столбцы: ") + SweepProblemText(planning.sweepProblem);
        case GridProblem::TooManyCells:
            return QStringLiteral("В таблице больше %1 клеток: возьмите меньше значений или шаг крупнее.")
                .arg(kMaxGridCells);
    }
    return {};
}

QString GridDescription(const GridPlan& plan, Figure shown, const Condition& condition, const QString& source,
                        std::string_view separator) {
    QString text =
        QStringLiteral("%1; строки — %2: %3; столбцы — %4: %5; остальные поля из %6")
            .arg(Quoted(FigureCaption(shown)), Quoted(Words(BoxCaption(plan.rows.box))), Values(plan.rows, separator),
                 Quoted(Words(BoxCaption(plan.columns.box))), Values(plan.columns, separator), source);
    const QString named = ConditionText(condition, separator);
    if (!named.isEmpty()) text += QStringLiteral("; условие: ") + named;
    return text;
}

QString StaleGridText() {
    return QStringLiteral("Таблица устарела: настройки или поля изменились — нажмите «Рассчитать таблицу»");
}

QString GridBestText(const std::optional<GridBest>& best, const Grid& grid, const Condition& within, bool holdsAnywhere,
                     Figure figure, Extreme extreme) {
    if (!best || !holdsAnywhere)
        return NothingFoundText(within, holdsAnywhere, figure, "ни в одной клетке", "ни в одной клетке");
    const bool none = within.kind == ConditionKind::None;
    const std::string& separator = grid.separator();
    QString sentence =
        QStringLiteral("%1 значение %2: %3 при %4 = %5 и %6 = %7 (среди клеток, где %8).")
            .arg(Words(extreme == Extreme::Largest ? kLargestChoice : kSmallestChoice), Quoted(FigureCaption(figure)),
                 QString::fromStdString(best->text), Quoted(Words(BoxCaption(grid.plan().rows.box))),
                 ValueText(grid.RowValue(best->row), separator), Quoted(Words(BoxCaption(grid.plan().columns.box))),
                 ValueText(grid.ColumnValue(best->column), separator),
                 none ? QStringLiteral("отчёт рассчитан без ошибки") : QStringLiteral("выполняется условие"));
    sentence[0] = sentence[0].toUpper();
    return sentence;
}

QString GridLegendLow(const QString& low) { return QStringLiteral("Цвет клетки: от %1").arg(low); }
QString GridLegendHigh(const QString& high) { return QStringLiteral("до %1").arg(high); }
QString GridLegendGrey(bool condition, bool periodsOut) {
    if (!condition && !periodsOut) return {};
    QString grey = condition ? Words(kGridFailsText) : QString();
    if (periodsOut) {
        if (!grey.isEmpty()) grey += QStringLiteral(" либо ");
        grey += Words(kGridStoppedText);
    }
    return grey;
}

QString GridLegendGreySaid(const QString& grey) { return QStringLiteral("серым — ") + grey; }

}  // namespace planner
