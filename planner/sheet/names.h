// The names of the planner's boxes and report labels. Each enumerator's
// value is the control's number: Box::Price is Text3, Figure::Revenue is
// Label9, Caption::Revenue is Label8, the caption "Выручка" beside it. The
// window's object names keep the numbers (Text3, Label9); these names are
// for the code that reads and writes them.
#pragma once

namespace planner {

// The input boxes Text1 to Text27, by what the player types into them.
enum class Box {
    Firms = 1,          // "Число фирм в лиге"
    Capacity,           // "Мощность"
    Price,              // "Цена"
    Production,         // "Производство"
    Marketing,          // "Маркетинг"
    Investment,         // "Инвестиции"
    Research,           // "НИОКР"
    ExpectedSales,      // "Предполагаемый объём продаж"
    MainRate,           // "Банк. ст. (осн), %"
    MainLoanLimit,      // "Предел займа (осн)"
    ExtraRate,          // "Банк. ст. (экс), %"
    ExtraLoanLimit,     // "Предел займа (экс)"
    TaxRate,            // "Ст. нал. на прибыль"
    StoredUnits,        // "Складировано, шт."
    StoredValue,        // "На складе, $"
    Cash,               // "Наличные средства"
    CapitalInvestment,  // "Капвложения"
    Loans,              // "Займы"
    AccumulatedProfit,  // "Накопленная приб."
    Capital,            // "Капитал"
    StorageCost,        // "Стоимость хран."
    DismissalPenalty,   // "Штраф за увольнение"
    StaffEmployed,      // "Занято в производстве"
    MachineCost,        // "Стоимость станка"
    PeriodZeroProfit,   // "Накопленная прибыль нулевого периода"
    ExpectedNetProfit,  // "Ожидаемая чистая прибыль"
    PeriodNumber,       // "Номер периода"
};
inline constexpr int kBoxCount = 27;

// The result labels: the figures the calculations write.
enum class Figure {
    None = 0,
    // Profit and loss.
    Revenue = 9,
    CostOfSales = 11,
    GrossIncome = 17,
    Marketing = 19,
    Research = 23,
    Depreciation = 27,
    FiringPenalty = 31,
    StorageCost = 33,
    BankInterest = 37,
    ProfitBeforeTax = 41,
    ProfitTax = 45,
    NetProfit = 49,
    // The decisions echo.
    PriceEcho = 3,
    ProductionEcho = 5,
    MarketingEcho = 7,
    InvestmentEcho = 13,
    ResearchEcho = 15,
    // The balance.
    Cash = 21,
    StockValue = 25,
    CapitalInvestment = 29,
    TotalAssets = 35,
    Loans = 39,
    AccumulatedProfit = 43,
    Capital = 47,
    LiabilitiesAndCapital = 51,
    // Orders and stock.
    OrdersReceived = 53,
    StockOnHand = 55,
    // Production: money, then units.
    FullCapacityMoney = 57,
    FullCapacityUnits = 58,
    AddedInvestment = 60,
    AddedMachines = 61,
    NextCapital = 63,
    NextCapacity = 64,
    CapacityUse = 66,
    UnitCost = 69,
    StaffNeeded = 71,
    // Bank conditions.
    MainRate = 73,
    MainLoanLimit = 76,
    ExtraRate = 78,
    ExtraLoanLimit = 81,
    TaxRate = 83,
    // The rating panel, apart from the report.
    RatingEstimate = 109,
    // No label: the loan ceiling the report tested the loans against minus
    // the loans it shows, which the trials' tables show beside the report's
    // figures; numbered past every label, so that it has a slot of its own.
    LoanHeadroom = 110,
};

// The fixed labels of the report and the rating panel: the caption of each
// report line, the headings and the "%" signs.
enum class Caption {
    None = 0,
    ProfitAndLossHeading = 1,  // "Отчёт о прибыли и убытках :"
    InputHeading = 85,         // "Введите данные", over the boxes
    Revenue = 8,
    CostOfSales = 10,
    GrossIncome = 16,
    Marketing = 18,
    Research = 22,
    Depreciation = 26,
    FiringPenalty = 30,
    StorageCost = 32,
    BankInterest = 36,
    ProfitBeforeTax = 40,
    ProfitTax = 44,
    NetProfit = 48,
    PriceEcho = 2,
    ProductionEcho = 4,
    MarketingEcho = 6,
    InvestmentEcho = 12,
    ResearchEcho = 14,
    Cash = 20,
    StockValue = 24,
    CapitalInvestment = 28,
    TotalAssets = 34,
    Loans = 38,
    AccumulatedProfit = 42,
    Capital = 46,
    LiabilitiesAndCapital = 50,
    OrdersReceived = 52,
    StockOnHand = 54,
    FullCapacity = 56,
    AddedInvestment = 59,
    NextCapacity = 62,
    CapacityUse = 65,
    CapacityUsePercent = 67,
    UnitCost = 68,
    StaffNeeded = 70,
    MainRate = 72,
    MainRatePercent = 74,
    MainLoanLimit = 75,
    ExtraRate = 77,
    ExtraRatePercent = 79,
    ExtraLoanLimit = 80,
    TaxRate = 82,
    TaxRatePercent = 84,
    RatingTitle = 108,  // "РИФ"
};

constexpr int Number(Box box) { return static_cast<int>(box); }
constexpr int Number(Figure figure) { return static_cast<int>(figure); }
constexpr int Number(Caption caption) { return static_cast<int>(caption); }

// A label by its number, for the tables that list labels of every kind:
// a figure, a fixed caption, or another label (a box's caption) by number.
struct LabelId {
    enum class Kind { Figure, Caption, Other };
    int number;
    Kind kind;
    // NOLINTNEXTLINE(google-explicit-constructor): a table row names a figure or a caption as it is
    constexpr LabelId(Figure figure) : number(Number(figure)), kind(Kind::Figure) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a table row names a figure or a caption as it is
    constexpr LabelId(Caption caption) : number(Number(caption)), kind(Kind::Caption) {}
    constexpr explicit LabelId(int n) : number(n), kind(Kind::Other) {}

    constexpr bool IsFigure() const { return kind == Kind::Figure; }
    constexpr bool IsCaption() const { return kind == Kind::Caption; }
    constexpr Figure AsFigure() const { return static_cast<Figure>(number); }
    constexpr Caption AsCaption() const { return static_cast<Caption>(number); }
};

}  // namespace planner
