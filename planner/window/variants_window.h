// The window «Варианты» (Variants): the comparison of the kept variants,
// a column each, with the buttons that keep, load, rename, delete and copy
// them, the sweep of one box on a tab of its own, the plan's periods
// side by side and a projection of the next ones on two more, and the
// table of two boxes on the last. Modeless and alone:
// VariantsKeeper makes it when it is first opened. It works on the plan's
// document, as the main window does, and follows it.
#pragma once

#include <QSize>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QScreen;
class QPushButton;
class QTabWidget;
class QTableView;

namespace planner {

class GridPanel;
class PeriodsPanel;
class PlanDocument;
class SweepPanel;
class VariantsModel;

class VariantsWindow : public QWidget {
    Q_OBJECT

public:
    explicit VariantsWindow(PlanDocument& plan);

    VariantsModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    SweepPanel* sweep() const { return sweep_; }
    PeriodsPanel* periods() const { return periods_; }
    PeriodsPanel* projection() const { return projection_; }
    GridPanel* grid() const { return grid_; }
    QTabWidget* tabs() const { return tabs_; }
    // The variant of the current column, if any.
    std::optional<std::size_t> CurrentVariant() const;
    // Makes the variant's column current and scrolls it into view.
    void SelectVariant(std::size_t variant);
    // Sizes and places the window within the screen's available area, room
    // left for the frame a window manager adds: kPreferredSize, or wider
    // where a tab's form needs it, where that fits. The window's content
    // scrolls where even its smallest layout does not fit.
    void PlaceOn(const QScreen* screen);
    static constexpr QSize kPreferredSize{960, 640};
    static constexpr QSize kFrameAllowance{16, 48};

    void Remember();   // "Запомнить поля": asks for a name
    void Load();       // "Загрузить в поля": the boxes there kept first
    void Rename();     // "Переименовать…"
    void Delete();     // "Удалить"
    void MakeBase();   // "Сделать базой"
    void CopyTable();  // "Копировать таблицу"

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TrialsChanged();
    void UpdateButtons();
    // Fits the columns in view to their contents, each the first time it
    // comes into view after the variants were set.
    void SizeShownColumns();

    PlanDocument& plan_;
    QTabWidget* tabs_ = nullptr;
    VariantsModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* empty_ = nullptr;
    SweepPanel* sweep_ = nullptr;
    PeriodsPanel* periods_ = nullptr;
    PeriodsPanel* projection_ = nullptr;
    GridPanel* grid_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* makeBase_ = nullptr;
    QPushButton* copy_ = nullptr;
    std::vector<bool> sized_;  // by column: fitted since the variants were set
};

}  // namespace planner
