/*
 * Turns evaluated variants and sweeps into the Russian cells, tab-separated copies and sentences
 * that the window and the command line show. VariantsText and SweepText gather rows of cells and
 * finish in Lines, which keeps each field to one column. SweepLines writes the same sweep columns
 * straight into UTF-8, with the unchanging texts prepared once in its constructor; its AppendRow
 * repeats the choices of SweepCell, FigureCell and NoteCell, so a change to a cell has to be made
 * on both ways. The remaining functions compose messages, chart titles and names from these
 * captions and values.
 */
#include "planner/text/trial_text.h"

#include <QLatin1Char>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "common/text/fault_text.h"
#include "common/text/shown_text.h"
#include "planner/season/projection.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/text/season_text.h"
#include "planner/trial/decimal.h"
#include "planner/trial/typed_number.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }
QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// What the loan-limit cell says: the warning where the window would open
// it, even after a later fault; nothing after a fault within the ceiling.
enum class LoanLimit { Exceeded, Within, Unknown };
// The flag is tested before the fault, so a limit already exceeded is still reported when the
// calculation stops later. LoanLimitCell and SweepLines::AppendRow both go by this answer.
LoanLimit LoanLimitOf(const Evaluation& evaluation) {
    if (evaluation.loanLimitExceeded) return LoanLimit::Exceeded;
    if (evaluation.fault) return LoanLimit::Unknown;
    return LoanLimit::Within;
}

// A field of tab-separated text keeps to its field.
QString Field(QString text) {
    // Each of the three becomes one space, so a CR LF pair leaves two. A tab kept in a variant's
    // name would push the rest of its row one column to the right.
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) text.replace(c, QLatin1Char(' '));
    return text;
}

// Each row ends with a line feed, the last one too, and no rows give an empty text. Rows may
// differ in length: a heading is its caption alone, with no tabs after it.
QString Lines(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row) fields << Field(field);
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

// "значение", "значения" or "значений" after the count.
QString ValuesWord(std::size_t count) {
    // 11 to 14 are tested before the last digit, which would mislead: 112 has lastTwo 12 and gives
    // «значений», while 22 gives «значения» and 21 gives «значение». Zero falls through to
    // «значений».
    const std::size_t lastTwo = count % 100, last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return QStringLiteral("значений");
    if (last == 1) return QStringLiteral("значение");
    if (last >= 2 && last <= 4) return QStringLiteral("значения");
    return QStringLiteral("значений");
}

}  // namespace

// An empty separator or a point leaves the digits as they are; otherwise the first point is
// replaced, so 0.5 with a comma reads 0,5. SweepLongestValue and SweepLines::AppendRow follow the
// same rule without building this string, so the three have to change together.
QString ValueText(double value, std::string_view separator) {
    std::string text = SweepValueText(value);
    if (!separator.empty() && separator != ".") {
        if (const std::size_t at = text.find('.'); at != std::string::npos) text.replace(at, 1, separator);
    }
    return FromStd(text);
}

QString FigureCaption(Figure figure) {
    QString caption = FigureName(figure);
    const ReportLine* line = ReportLineOf(figure);
    // The null test comes first because a figure may have no report line; such a figure, like one
    // whose line has no suffix, keeps its bare name.
    if (line != nullptr && line->suffix != Caption::None)
        caption += QStringLiteral(", ") + Words(CaptionText(line->suffix));
    return caption;
}

// The kind decides which other field of the row is read: box, block or figure. The switch has no
// default, so a compiler that warns of unhandled enumerators can point out a new kind.
QString RowCaption(const TrialRow& row) {
    switch (row.kind) {
        case TrialRow::Kind::BoxesHeading: return Words(kDifferingBoxesHeading);
        case TrialRow::Kind::Box: return Words(BoxCaption(row.box));
        case TrialRow::Kind::BlockHeading: return Words(BlockOf(row.block).heading);
        case TrialRow::Kind::Figure: return FigureCaption(row.figure);
        case TrialRow::Kind::OpeningDifference: return Words(kOpeningDifferenceRow);
        case TrialRow::Kind::LoanLimit: return Words(kLoanLimitRow);
        case TrialRow::Kind::Rating: return Words(CaptionText(Caption::RatingTitle));
    }
    return {};
}

// The rating has a fault of its own, so it is settled first and does not show the report's. For
// the other figures the fault's name stands only in the cell of FaultFigure; the rest show the
// text the evaluation holds for them.
QString FigureCell(const Evaluation& evaluation, Figure figure) {
    if (figure == Figure::RatingEstimate) {
        if (evaluation.ratingFault) return common::FaultName(evaluation.ratingFault->kind);
        return FromStd(evaluation.rating);
    }
    if (evaluation.fault && evaluation.FaultFigure() == figure) return common::FaultName(evaluation.fault->kind);
    return FromStd(evaluation.Text(figure));
}

QString LoanLimitCell(const Evaluation& evaluation) {
    switch (LoanLimitOf(evaluation)) {
        case LoanLimit::Exceeded: return Words(kLoanLimitWarningText);
        case LoanLimit::Unknown: return {};
        case LoanLimit::Within: break;
    }
    return Words(kWithinLoanLimitText);
}

// The sign is read from the text of the headroom: «-500» gives «превышен на 500», the minus
// dropped because the word already says it, and «500» gives «запас 500». If either text is empty
// there is no tip.
QString LoansTip(const std::string& ceiling, const std::string& headroom) {
    if (ceiling.empty() || headroom.empty()) return {};
    if (headroom.starts_with('-')) {
        return QStringLiteral("%1 %2; превышен на %3")
            .arg(Words(kLoanLimitRow), FromStd(ceiling), FromStd(headroom.substr(1)));
    }
    return QStringLiteral("%1 %2; запас %3").arg(Words(kLoanLimitRow), FromStd(ceiling), FromStd(headroom));
}

// The report's fault comes before the rating's, in the same order as in VariantHeader, so that a
// header and its tip speak of one fault.
QString FaultCellTip(const Evaluation& evaluation) {
    if (evaluation.fault) return FaultMessage(*evaluation.fault);
    if (evaluation.ratingFault) return FaultMessage(*evaluation.ratingFault);
    return {};
}

QString VariantHeader(const QString& name, bool base, const Evaluation& evaluation) {
    // Both values go in by one arg call, so a «%2» inside a variant's name stays as typed; with
    // two chained calls the second would write into the name.
    QString header = base ? QStringLiteral("%1 (%2)").arg(name, Words(kBaseMark)) : name;
    if (evaluation.fault) {
        header += QStringLiteral(" — ") + common::FaultName(evaluation.fault->kind);
    } else if (evaluation.ratingFault) {
        header += QStringLiteral(" — %1: %2")
                      .arg(Words(CaptionText(Caption::RatingTitle)), common::FaultName(evaluation.ratingFault->kind));
    }
    return header;
}

QString VariantHeaderTip(const QString& name, const Evaluation& evaluation) {
    const QString fault = FaultCellTip(evaluation);
    const QString tip = common::TooltipOf(name);
    // Name and fault pass through TooltipOf separately and are joined afterwards, so the line
    // break between them is not part of what TooltipOf works on.
    return fault.isEmpty() ? tip : tip + QLatin1Char('\n') + common::TooltipOf(fault);
}

// A box row shows the text as the variant keeps it, even if it was not read as a number. Rating
// rows share FigureCell with the figure rows, so their row.figure must be RatingEstimate to reach
// the rating's branch.
QString VariantCell(const TrialRow& row, const Variant& variant, const Evaluation& evaluation) {
    switch (row.kind) {
        case TrialRow::Kind::BoxesHeading:
        case TrialRow::Kind::BlockHeading:
        case TrialRow::Kind::OpeningDifference: return {};
        case TrialRow::Kind::Box: return FromStd(variant.boxes[common::Slot(row.box)]);
        case TrialRow::Kind::Figure:
        case TrialRow::Kind::Rating: return FigureCell(evaluation, row.figure);
        case TrialRow::Kind::LoanLimit: return LoanLimitCell(evaluation);
    }
    return {};
}

// The difference is taken between the two shown texts, so it agrees with what the reader sees in
// the cells. One separator is passed for both, so both evaluations should have been made with the
// same one.
QString DifferenceCell(const TrialRow& row, const Evaluation& evaluation, const Evaluation& base) {
    if (!IsFigureRow(row)) return {};
    return FromStd(FigureDifference(evaluation.Text(row.figure), base.Text(row.figure), evaluation.separator));
}

QString VariantsText(std::span<const Variant> variants, std::span<const Evaluation> evaluations) {
    QList<QStringList> lines;
    // The empty first field stands above the column of row captions, so that each name falls over
    // its own variant's cells.
    QStringList names{QString()};
    for (const Variant& variant : variants) names << FromStd(variant.name);
    lines << names;
    for (const TrialRow& row : ComparisonRows(DifferingBoxes(variants))) {
        QStringList fields{RowCaption(row)};
        if (row.kind != TrialRow::Kind::BoxesHeading && row.kind != TrialRow::Kind::BlockHeading) {
            // The shorter span sets the number of cells: three variants with two evaluations give
            // two cells a row, though the header names all three.
            for (std::size_t i = 0; i < variants.size() && i < evaluations.size(); ++i) {
                fields << VariantCell(row, variants[i], evaluations[i]);
            }
        }
        lines << fields;
    }
    return Lines(lines);
}

QString SweepHeader(const SweepColumn& column, Box swept) {
    switch (column.kind) {
        case SweepColumn::Kind::Value: return Words(BoxCaption(swept));
        case SweepColumn::Kind::Figure: return FigureCaption(column.figure);
        case SweepColumn::Kind::LoanLimit: return Words(kLoanLimitRow);
        case SweepColumn::Kind::Note: return Words(kNoteColumn);
    }
    return {};
}

QString SweepCell(const SweepColumn& column, const SweepRow& row) {
    switch (column.kind) {
        // The separator comes from the row's own evaluation, so the value is written in the same
        // manner as the figures beside it.
        case SweepColumn::Kind::Value: return ValueText(row.value, row.evaluation.separator);
        case SweepColumn::Kind::Figure: return FigureCell(row.evaluation, column.figure);
        case SweepColumn::Kind::LoanLimit: return LoanLimitCell(row.evaluation);
        case SweepColumn::Kind::Note: return NoteCell(row.evaluation);
    }
    return {};
}

// Zero in overLimitOnTheWay or endedAt means there is nothing to note. When only the sales note
// applies, the result is exactly kSalesBeyondStockNote, which the shortcut in
// SweepLines::AppendRow counts on.
QString NoteCell(const Evaluation& evaluation) {
    QStringList notes;
    if (evaluation.salesBeyondStock) notes << Words(kSalesBeyondStockNote);
    if (evaluation.overLimitOnTheWay != 0) notes << Words(kOverLimitOnTheWayNote).arg(evaluation.overLimitOnTheWay);
    if (evaluation.endedAt != 0) notes << Words(kProjectionEndedNote).arg(evaluation.endedAt);
    return notes.join(QStringLiteral("; "));
}

// Gives the longest text of a column without walking the rows, where the possible texts are known
// beforehand. Values and figures have no such text and give an empty string; for values
// SweepLongestValue does the walk.
QString SweepColumnLongest(const SweepColumn& column) {
    switch (column.kind) {
        case SweepColumn::Kind::Value:
        case SweepColumn::Kind::Figure: return {};
        case SweepColumn::Kind::LoanLimit: {
            const QString over = Words(kLoanLimitWarningText), within = Words(kWithinLoanLimitText);
            return over.size() >= within.size() ? over : within;
        }
        case SweepColumn::Kind::Note: {
            // This evaluation need not occur in any sweep: it sets every note at once and gives
            // both period numbers their largest value, which has the most digits. NoteCell then
            // builds the longest note from it.
            Evaluation longest;
            longest.salesBeyondStock = true;
            longest.overLimitOnTheWay = longest.endedAt = kMaxProjectedPeriods;
            return NoteCell(longest);
        }
    }
    return {};
}

// Each value's length is counted on its digits (ValueText: the shortest
// digits, the separator for the point), the text made for the longest
// alone: a sweep has thousands of values.
QString SweepLongestValue(const Sweep& sweep) {
    // Points into sweep.rows and stays null for an empty sweep, which gives an empty string. Among
    // values of equal length the first is kept. The separator's size is remembered from row to
    // row, so it is converted again only when the separator changes.
    const SweepRow* longest = nullptr;
    qsizetype longestSize = 0;
    std::string_view separator = ".";
    qsizetype separatorSize = 1;
    for (const SweepRow& row : sweep.rows) {
        std::array<char, 32> buffer{};
        // The shortest form of a double takes at most 24 characters, as in
        // -1.7976931348623157e+308, so a buffer of 32 is enough and ec needs no test.
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), row.value);
        const std::string_view digits(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
        auto size = static_cast<qsizetype>(digits.size());
        if (digits.find('.') != std::string_view::npos && !row.evaluation.separator.empty()) {
            if (row.evaluation.separator != separator) {
                separator = row.evaluation.separator;
                separatorSize = QString::fromStdString(row.evaluation.separator).size();
            }
            // The separator takes the place of one character: 2.75 with a separator of two units
            // counts 4 + 2 - 1 = 5. Units of QString are counted, not bytes, because one character
            // beyond ASCII takes several bytes in UTF-8.
            size += separatorSize - 1;
        }
        if (size > longestSize) {
            longest = &row;
            longestSize = size;
        }
    }
    return longest != nullptr ? ValueText(longest->value, longest->evaluation.separator) : QString();
}

QString SweepPointText(const SweepRow& row, Box swept, Figure figure) {
    QString cell = FigureCell(row.evaluation, figure);
    // Without these words the sentence would break off after the figure's name when the evaluation
    // has no text for it.
    if (cell.isEmpty()) cell = QStringLiteral("не рассчитано");
    QStringList parts{QStringLiteral("%1 = %2: %3 %4")
                          .arg(Quoted(Words(BoxCaption(swept))), ValueText(row.value, row.evaluation.separator),
                               Quoted(FigureCaption(figure)), cell)};
    if (row.evaluation.loanLimitExceeded) parts << Words(kLoanLimitWarningText);
    if (row.evaluation.salesBeyondStock) parts << Words(kSalesBeyondStockNote);
    return parts.join(QStringLiteral("; "));
}

// Lists every row and column index in order and leaves the work to the other SweepText, so a copy
// of the whole sweep and a copy of a part have one format.
QString SweepText(const Sweep& sweep) {
    std::vector<std::size_t> rows(sweep.rows.size()), columns(SweepColumns().size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
    return SweepText(sweep, rows, columns);
}

// Rows and columns come out in the order given, and an index given twice comes out twice. Indices
// past the end are passed over: with 5 rows, the indices 4, 7 and 1 give rows 4 and 1. The header
// applies the same test to columns as the cells do, which keeps them aligned.
QString SweepText(const Sweep& sweep, std::span<const std::size_t> rows, std::span<const std::size_t> columns) {
    const std::span<const SweepColumn> all = SweepColumns();
    QList<QStringList> lines;
    QStringList header;
    for (const std::size_t column : columns) {
        if (column < all.size()) header << SweepHeader(all[column], sweep.plan.box);
    }
    lines << header;
    for (const std::size_t row : rows) {
        if (row >= sweep.rows.size()) continue;
        QStringList fields;
        for (const std::size_t column : columns) {
            if (column < all.size()) fields << SweepCell(all[column], sweep.rows[row]);
        }
        lines << fields;
    }
    return Lines(lines);
}

namespace {

// A row's line as UTF-8, gathered a field at a time in a buffer of its own
// and added to the output whole. A field of printable ASCII stands as it
// is, which is what Field makes of it, copied as it is checked; any other
// text (a byte beyond ASCII, a tab, a line break, a control) goes the way
// of the whole text.
class LineBuffer {
public:
    // The output must outlive this object, and it lacks the last bytes until the destructor
    // flushes them. Copying is deleted because a copy would flush the same bytes a second time.
    explicit LineBuffer(std::string& out) : out_(out) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    ~LineBuffer() { Flush(); }

    void Put(char c) {
        if (used_ == bytes_.size()) Flush();
        bytes_[used_++] = c;
    }
    // Bytes already as the line has them.
    void Put(std::string_view bytes) {
        // Flushing first keeps the order of bytes. With 100 bytes waiting and 3000 to add, the 100
        // go out, then the 3000 go straight to the output, since they would not fit even an empty
        // buffer.
        if (bytes.size() > bytes_.size() - used_) Flush();
        if (bytes.size() > bytes_.size()) {
            out_ += bytes;
            return;
        }
        bytes.copy(bytes_.data() + used_, bytes.size());
        used_ += bytes.size();
    }
    void Field(std::string_view text) {
        // Room is checked once for the whole text, so the loop can write without a test at each
        // byte. A text that lacks room takes the longer way below, where Put flushes before it
        // writes.
        if (text.size() <= bytes_.size() - used_) {
            std::size_t at = used_;
            bool plain = true;
            for (const char c : text) {
                // One comparison checks both ends: 0x20 to 0x7E become 0x00 to 0x5E and pass, 0x7F
                // becomes 0x5F and fails, and a tab wraps round to 0xE9 and fails. The outer cast
                // is what makes it wrap; as an int the tab would be -23 and pass.
                if (static_cast<unsigned char>(static_cast<unsigned char>(c) - 0x20) >= 0x5F) {
                    plain = false;
                    break;
                }
                // used_ does not move until the whole text has passed, so bytes copied before a
                // refused one are not part of the line and are overwritten by the next write.
                bytes_[at++] = c;
            }
            if (plain) {
                used_ = at;
                return;
            }
        }
        // A text with more than printable ASCII is quoted as the copy
        // quotes it and escaped as any printout is.
        const QString field = planner::Field(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        Put(common::PrintableLines(field).toUtf8().toStdString());
    }

private:
    void Flush() {
        out_.append(bytes_.data(), used_);
        used_ = 0;
    }

    std::string& out_;
    std::array<char, 2048> bytes_{};
    std::size_t used_ = 0;
};

std::string Utf8Field(const QString& text) { return Field(text).toUtf8().toStdString(); }

}  // namespace

// What does not vary from row to row is made into UTF-8 once: the header with its line feed, the
// loan-limit words, the sales note and the fault names. AppendRow puts these in unchecked, so tabs
// and line breaks must already be gone, which Utf8Field and Lines see to.
SweepLines::SweepLines(Box swept)
    : overLimit_(Utf8Field(Words(kLoanLimitWarningText))),
      withinLimit_(Utf8Field(Words(kWithinLoanLimitText))),
      salesBeyondStock_(Utf8Field(Words(kSalesBeyondStockNote))) {
    QStringList header;
    for (const SweepColumn& column : SweepColumns()) header << SweepHeader(column, swept);
    header_ = Lines({header}).toUtf8().toStdString();
    // The names are stored at the numeric value of the kind, and AppendRow looks them up the same
    // way, so a kind added to the enumeration needs an entry here too.
    for (const numeric::FaultKind kind :
         {numeric::FaultKind::Overflow, numeric::FaultKind::DivisionByZero, numeric::FaultKind::TypeMismatch}) {
        faultNames_[static_cast<std::size_t>(kind)] = Utf8Field(common::FaultName(kind));
    }
}

// Adds one row after whatever out already holds, so a caller can gather many rows in one string.
// It walks SweepColumns in the order the constructor used for the header, and its buffers are
// local, so the object itself is not changed.
void SweepLines::AppendRow(const SweepRow& row, std::string& out) const {
    const Evaluation& evaluation = row.evaluation;
    // The report's fault stands in one figure's cell (FigureCell).
    const Figure faultFigure = evaluation.FaultFigure();
    const auto faultName = [this](const SheetFault& fault) -> const std::string& {
        return faultNames_[static_cast<std::size_t>(fault.kind)];
    };
    LineBuffer line(out);
    std::array<char, 32> value{};
    bool first = true;
    for (const SweepColumn& column : SweepColumns()) {
        // The tab goes before each column but the first, even when the column then writes nothing,
        // so an empty cell does not move the cells after it.
        if (!first) line.Put('\t');
        first = false;
        switch (column.kind) {
            case SweepColumn::Kind::Value: {
                // ValueText, without a string of its own: the figures'
                // separator in the place of the point.
                const auto [end, ec] = std::to_chars(value.data(), value.data() + value.size(), row.value);
                const std::string_view digits(value.data(), static_cast<std::size_t>(end - value.data()));
                const std::size_t point = digits.find('.');
                // Digits without a point, or with an empty separator, go in whole; 12.5 with a
                // comma goes in as 12, the comma and 5. The separator passes through Field
                // because, unlike digits, it may hold bytes that need the check.
                if (point == std::string_view::npos || evaluation.separator.empty()) {
                    line.Put(digits);
                } else {
                    line.Put(digits.substr(0, point));
                    line.Field(evaluation.separator);
                    line.Put(digits.substr(point + 1));
                }
                break;
            }
            case SweepColumn::Kind::Figure:
                // These are the cases of FigureCell in the same order. Prepared fault names go in
                // by Put, while texts that come with the evaluation go through Field to be
                // checked.
                if (column.figure == Figure::RatingEstimate) {
                    if (evaluation.ratingFault) {
                        line.Put(faultName(*evaluation.ratingFault));
                    } else {
                        line.Field(evaluation.rating);
                    }
                } else if (evaluation.fault && column.figure == faultFigure) {
                    line.Put(faultName(*evaluation.fault));
                } else {
                    line.Field(evaluation.Text(column.figure));
                }
                break;
            case SweepColumn::Kind::LoanLimit:
                switch (LoanLimitOf(evaluation)) {
                    case LoanLimit::Exceeded: line.Put(overLimit_); break;
                    case LoanLimit::Within: line.Put(withinLimit_); break;
                    case LoanLimit::Unknown: break;
                }
                break;
            case SweepColumn::Kind::Note:
                // Notes with a period number vary from row to row, so NoteCell composes them; the
                // sales note alone is copied ready-made. Testing for the sales note first would
                // drop the period notes of a row that has both.
                if (evaluation.overLimitOnTheWay != 0 || evaluation.endedAt != 0) {
                    line.Field(NoteCell(evaluation).toUtf8().toStdString());
                } else if (evaluation.salesBeyondStock) {
                    line.Put(salesBeyondStock_);
                }
                break;
        }
    }
    // The last bytes reach out when the buffer is destroyed on return, so out is not complete
    // before that.
    line.Put('\n');
}

QString NotANumberText(const QString& field, const QString& text) {
    return QStringLiteral("%1: %2 — не число. Введите число, например 25 или 0,5.").arg(Quoted(field), Quoted(text));
}

QString NotACountText(const QString& field, const QString& text) {
    return QStringLiteral("%1: %2 — не целое число значений. Введите, например, 41.").arg(Quoted(field), Quoted(text));
}

// Spaces round the number are dropped first, so « 3 » gives 3. Zero, a number above
// kMaxProjectedPeriods and text that is not a count all give nothing; NotAPeriodsOutText words the
// refusal with the same limit.
std::optional<std::size_t> ReadPeriodsOut(const QString& text) {
    const std::optional<std::size_t> periods = ReadTypedCount(text.trimmed().toStdString());
    if (!periods || *periods < 1 || *periods > kMaxProjectedPeriods) return std::nullopt;
    return periods;
}

QString NotAPeriodsOutText(const QString& field, const QString& text) {
    return QStringLiteral("%1: %2 — не целое число от 1 до %3. Введите, например, 3: показатели третьего периода.")
        .arg(Quoted(field), Quoted(text))
        .arg(kMaxProjectedPeriods);
}

// One period or none gives an empty text, so only figures further ahead are marked. For 3 the
// phrase is «через 3» followed by the form PeriodsWord chooses.
QString PeriodsOutText(std::size_t periods) {
    if (periods <= 1) return {};
    return QStringLiteral("через %1 %2").arg(periods).arg(PeriodsWord(static_cast<long long>(periods)));
}

// Has the same threshold as PeriodsOutText, but starts with a capital and ends with a colon and a
// space, so it can be set before other text; when empty it adds nothing to it.
QString PeriodsOutLead(std::size_t periods) {
    if (periods <= 1) return {};
    return QStringLiteral("Через %1 %2: ").arg(periods).arg(PeriodsWord(static_cast<long long>(periods)));
}

// The period notes of NoteCell in the same order, without the note on sales, for a place that
// needs only what happens on the way.
QString OnTheWayText(const Evaluation& evaluation) {
    QStringList notes;
    if (evaluation.overLimitOnTheWay != 0) notes << Words(kOverLimitOnTheWayNote).arg(evaluation.overLimitOnTheWay);
    if (evaluation.endedAt != 0) notes << Words(kProjectionEndedNote).arg(evaluation.endedAt);
    return notes.join(QStringLiteral("; "));
}

// None has no words, so a caller should test for it before showing the text, as ParseSweepArgument
// does.
QString SweepProblemText(SweepProblem problem) {
    switch (problem) {
        case SweepProblem::None: return {};
        case SweepProblem::NoSuchBox: return QStringLiteral("Выберите поле, значения которого перебирать.");
        case SweepProblem::NotFinite:
            return QStringLiteral("Значения и шаг должны быть конечными числами, и разность значений тоже.");
        case SweepProblem::ZeroStep:
            return QStringLiteral(
                "Шаг равен нулю: задайте шаг, отличный от нуля, или разные первое и последнее значения.");
        case SweepProblem::StepAwayFromLast:
            return QStringLiteral("Шаг ведёт в другую сторону от последнего значения: смените знак шага.");
        case SweepProblem::StepTooFine:
            return QStringLiteral("Шаг слишком мал для таких значений: соседние значения совпали бы.");
        case SweepProblem::CountBelowOne: return QStringLiteral("Число значений должно быть не меньше одного.");
        case SweepProblem::CountOfOneSpan:
            return QStringLiteral("Одно значение возможно, только если первое и последнее значения равны.");
        case SweepProblem::TooManyValues:
            return QStringLiteral("Больше %1 значений: увеличьте шаг или уменьшите число значений.")
                .arg(QStringLiteral("10 000"));
    }
    return {};
}

QString ConditionName(ConditionKind kind) {
    switch (kind) {
        case ConditionKind::None: return Words(kNoConditionText);
        case ConditionKind::AtLeast: return Words(kAtLeastText);
        case ConditionKind::AtMost: return Words(kAtMostText);
        case ConditionKind::WithinLoanLimit: return Words(kWithinLoanLimitCondition);
    }
    return {};
}

QString IntervalText(const Interval& interval, std::string_view separator) {
    // Both rows belong to the interval, hence the added one: rows 2 to 5 are 4 values, «4
    // значения». lastRow must not be below firstRow, or the unsigned difference wraps round.
    const std::size_t count = interval.lastRow - interval.firstRow + 1;
    if (count == 1) return QStringLiteral("%1 (1 значение)").arg(ValueText(interval.first, separator));
    return QStringLiteral("от %1 до %2 (%3 %4)")
        .arg(ValueText(interval.first, separator), ValueText(interval.last, separator), QString::number(count),
             ValuesWord(count));
}

QString IntervalsText(std::span<const Interval> intervals, const Condition& condition, std::string_view separator) {
    // Without a condition the intervals speak of the report being calculated without a fault, so
    // the wording changes with the kind. Intervals are joined by semicolons, since a comma may
    // stand inside a value.
    const QString name = condition.kind == ConditionKind::None ? QStringLiteral("Отчёт рассчитан без ошибки")
                                                               : QStringLiteral("Условие выполняется");
    if (intervals.empty()) {
        return condition.kind == ConditionKind::None
                   ? QStringLiteral("Ни при одном значении отчёт не рассчитан без ошибки.")
                   : QStringLiteral("Условие не выполняется ни при одном значении ряда.");
    }
    QStringList parts;
    for (const Interval& interval : intervals) parts << IntervalText(interval, separator);
    return QStringLiteral("%1 при значениях: %2.").arg(name, parts.join(QStringLiteral("; ")));
}

// Tells apart two reasons: no place meets the condition, or some do but the figure there is not a
// number. The caller supplies the place in the two grammatical forms, nowhere for the first
// sentence and noPlace for the second.
QString NothingFoundText(const Condition& within, bool holdsAnywhere, Figure figure, const char* nowhere,
                         const char* noPlace) {
    const bool none = within.kind == ConditionKind::None;
    if (!holdsAnywhere) {
        return none ? QStringLiteral("Найти нечего: %1 отчёт не рассчитан без ошибки.").arg(QString::fromUtf8(nowhere))
                    : QStringLiteral("Найти нечего: условие не выполняется %1.").arg(QString::fromUtf8(nowhere));
    }
    return QStringLiteral("Найти нечего: %1, где %2, «%3» не число.")
        .arg(QString::fromUtf8(noPlace),
             none ? QStringLiteral("отчёт рассчитан без ошибки") : QStringLiteral("выполняется условие"),
             FigureCaption(figure));
}

QString BestText(const std::optional<Best>& best, const Condition& within, bool holdsAnywhere, Figure figure,
                 Extreme extreme, Box swept, std::string_view separator) {
    // Past this test best holds a value, so the lines below read it without another check.
    if (!best || !holdsAnywhere)
        return NothingFoundText(within, holdsAnywhere, figure, "ни при одном значении ряда", "ни в одной строке");
    const bool none = within.kind == ConditionKind::None;
    // «значение» after the choice, so that the adjective agrees whatever
    // the figure's caption is: «Наибольшее значение «Чистая прибыль»».
    QString sentence =
        QStringLiteral("%1 значение %2: %3 при %4 = %5 (среди значений, где %6).")
            .arg(Words(extreme == Extreme::Largest ? kLargestChoice : kSmallestChoice), Quoted(FigureCaption(figure)),
                 FromStd(best->text), Quoted(Words(BoxCaption(swept))), ValueText(best->value, separator),
                 none ? QStringLiteral("отчёт рассчитан без ошибки") : QStringLiteral("выполняется условие"));
    // The choice word opens the sentence, so its first letter is raised here. The pattern has
    // words of its own, so the sentence is not empty and index 0 exists.
    sentence[0] = sentence[0].toUpper();
    return sentence;
}

// Gives a clause to set inside other sentences, with no capital or full stop added. No condition
// gives an empty text, by which SweepDescription knows to leave the clause out.
QString ConditionText(const Condition& condition, std::string_view separator) {
    switch (condition.kind) {
        case ConditionKind::None: return {};
        case ConditionKind::AtLeast:
        case ConditionKind::AtMost:
            return QStringLiteral("%1 %2 %3")
                .arg(Quoted(FigureCaption(condition.figure)),
                     condition.kind == ConditionKind::AtLeast ? QStringLiteral("не меньше")
                                                              : QStringLiteral("не больше"),
                     ValueText(condition.bound, separator));
        case ConditionKind::WithinLoanLimit: return Words(kWithinLoanLimitCondition);
    }
    return {};
}

QString SeekFailureText(const SeekRequest& request, const SeekResult& result, std::string_view separator) {
    const QString figure = Quoted(FigureCaption(request.figure));
    const QString target = ValueText(request.target, separator);
    const auto at = [&](const Tried& tried) {
        return QStringLiteral("%1 при значении %2")
            .arg(tried.figure.empty() ? QStringLiteral("нет числа") : FromStd(tried.figure),
                 ValueText(tried.value, separator));
    };
    // Here both neighbouring tries are quoted with their figures as they stand, so below and above
    // need figure texts. The other results go on to the closing sentence, where an empty figure
    // has words of its own.
    if (result.kind == SeekResult::Kind::NoExactValue) {
        return QStringLiteral("Ровно %1 %2 не бывает: при значении %3 — %4, при значении %5 — %6.")
            .arg(target, figure, ValueText(result.below.value, separator), FromStd(result.below.figure),
                 ValueText(result.above.value, separator), FromStd(result.above.figure));
    }
    const QString relation = request.relation == Relation::AtLeast  ? QStringLiteral("не меньше")
                             : request.relation == Relation::AtMost ? QStringLiteral("не больше")
                                                                    : QStringLiteral("равно");
    const QString closest = result.closest.figure.empty() ? QStringLiteral("строка не посчитана ни при одном значении")
                                                          : QStringLiteral("ближе всего %1").arg(at(result.closest));
    // The range may have been asked for from high to low; min and max put it in rising order, so
    // 1000 to 0 reads «от 0 до 1000».
    return QStringLiteral("Ни при одном значении поля %1 от %2 до %3 %4 %5 %6; %7.")
        .arg(Quoted(Words(BoxCaption(request.box))), ValueText(std::min(request.from, request.to), separator),
             ValueText(std::max(request.from, request.to), separator), figure, relation, target, closest);
}

QString HoldsNowhereText(const Condition& condition, std::string_view separator) {
    return QStringLiteral("Условие %1 не выполняется ни при одном значении.").arg(ConditionText(condition, separator));
}

QString SweepDescription(const SweepPlan& plan, const Condition& condition, const QString& source,
                         std::string_view separator) {
    // A single value stands alone, since a step would say nothing there. Otherwise first and last
    // keep the order of the sweep, which may fall: «от 100 до 0, шаг -25» for 5 values.
    const QString values = plan.count == 1 ? ValueText(plan.first, separator)
                                           : QStringLiteral("от %1 до %2, шаг %3")
                                                 .arg(ValueText(plan.first, separator), ValueText(plan.last, separator),
                                                      ValueText(plan.step, separator));
    QString text = QStringLiteral("%1: %2 (%3 %4); остальные поля из %5")
                       .arg(Quoted(Words(BoxCaption(plan.box))), values, QString::number(plan.count),
                            ValuesWord(plan.count), source);
    const QString named = ConditionText(condition, separator);
    if (!named.isEmpty()) text += QStringLiteral("; условие: ") + named;
    return text;
}

QString StaleSweepText() {
    return QStringLiteral("Ряд устарел: настройки или поля изменились — нажмите «Рассчитать ряд»");
}

// The reasons have no full stop, so one can be handed to ChartUnavailableText, which adds it. Only
// NotLoaded and NoEntry use detail; for the other faults it is ignored.
QString ChartModuleFaultText(ChartModuleFault fault, const QString& path, const QString& detail) {
    const QString module = Quoted(common::ShownFileName(path));
    switch (fault) {
        case ChartModuleFault::Missing: return QStringLiteral("нет модуля %1").arg(module);
        case ChartModuleFault::NotLoaded: return QStringLiteral("модуль %1 не загружается: %2").arg(module, detail);
        case ChartModuleFault::NoEntry: return QStringLiteral("в модуле %1 нет входа %2").arg(module, detail);
        case ChartModuleFault::NoView: return QStringLiteral("модуль %1 не дал графика").arg(module);
    }
    return {};
}

QString ChartUnavailableText(const QString& reason) { return QStringLiteral("График недоступен: %1.").arg(reason); }

QString ChartNotSavedText(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось сохранить график %1: %2.").arg(Quoted(common::ShownFileName(path)), reason);
}

QString ChartTitle(Figure figure, Box swept, const QString& planFile, const QString& source, const Condition& condition,
                   std::span<const Interval> intervals, std::string_view separator) {
    QStringList lines{QStringLiteral("%1 по полю %2").arg(FigureCaption(figure), Quoted(Words(BoxCaption(swept))))};
    const QString plan = Quoted(common::Printable(planFile));
    // An empty source means the other boxes come from the plan itself, so the plan is named as
    // their origin. With a source given, the plan is mentioned beside it only if it has a file
    // name.
    if (source.isEmpty()) {
        lines << QStringLiteral("Остальные поля из плана %1").arg(plan);
    } else if (planFile.isEmpty()) {
        lines << QStringLiteral("Остальные поля из %1").arg(source);
    } else {
        lines << QStringLiteral("План %1, остальные поля из %2").arg(plan, source);
    }
    if (condition.kind != ConditionKind::None) lines << IntervalsText(intervals, condition, separator);
    return lines.join(QLatin1Char('\n'));
}

QString ChartFileName(Figure figure, Box swept, const QString& planName, const QString& period) {
    QString name = planName;
    // The period is put in lower case only after a plan name: «Зима» and «Весна» give «Зима,
    // весна», while «Весна» alone keeps its capital. The dash is added only when something stands
    // before it, and SafeFileName runs last so that it covers the captions too.
    if (!period.isEmpty()) name += name.isEmpty() ? period : QStringLiteral(", ") + period.toLower();
    if (!name.isEmpty()) name += QStringLiteral(" — ");
    name += QStringLiteral("%1 по %2").arg(FigureCaption(figure), Words(BoxCaption(swept)));
    return SafeFileName(name);
}

// Each unwanted unit becomes one underscore, so the length stays the same: «a/b:c» gives «a_b_c».
// No extension is added, and an empty name stays empty.
QString SafeFileName(QString name) {
    for (QChar& c : name) {
        if (common::Unshowable(c.unicode()) || QStringView(u"/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    }
    return name;
}

// Boxes are named only when the plan has a file; without one they add nothing to the list. The
// order of the tests is the order of the parts in the question.
QString ChangesQuestion(const QString& fileName, const UnsavedParts& parts) {
    const bool file = !fileName.isEmpty();
    QStringList named;
    if (parts.boxes && file) named << QStringLiteral("поля");
    if (parts.variants) named << (file ? QStringLiteral("варианты") : QStringLiteral("запомненные варианты"));
    if (parts.sweep) named << QStringLiteral("настройки ряда значений");
    if (parts.season) named << QStringLiteral("периоды");
    if (parts.grid) named << QStringLiteral("настройки таблицы двух полей");
    // «а, б и в»
    QString list = named.join(QStringLiteral(", "));
    // Turns the last comma into «и»: «поля, варианты, периоды» becomes «поля, варианты и periods»
    // in the same pattern, with «периоды» last. This relies on no part having a comma and a space
    // of its own, and with a single part there would be no comma to find.
    if (named.size() > 1) {
        const qsizetype last = list.lastIndexOf(QStringLiteral(", "));
        list.replace(last, 2, QStringLiteral(" и "));
    }
    if (!file) return QStringLiteral("Сохранить в плане %1?").arg(list);
    if (named.isEmpty()) return QStringLiteral("Сохранить изменения в плане %1?").arg(Quoted(fileName));
    return QStringLiteral("Сохранить изменения в плане %1: %2?").arg(Quoted(fileName), list);
}

QString DefaultVariantName(int number) { return QStringLiteral("Вариант %1").arg(number); }

// Starts with the default name for the number, so number 3 and «зима» give «Вариант 3 (до загрузки
// «зима»)».
QString KeptBeforeLoadName(int number, const QString& loaded) {
    return QStringLiteral("%1 (до загрузки %2)").arg(DefaultVariantName(number), Quoted(loaded));
}

QString CellName(const QString& variant, const QString& row) { return variant + QStringLiteral(": ") + row; }

// Begins with the name CellName gives the variant's own cell, so the two differ only in the
// ending.
QString DifferenceCellName(const QString& variant, const QString& row) {
    return CellName(variant, row) + QStringLiteral(", разница с базой");
}

}  // namespace planner
