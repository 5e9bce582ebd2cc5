#pragma once
// TStatForm: the "Estimated Performance" window. It shows the estimate the
// publishing commands return: the rating, the seconds until the first scene
// plays for each modem rate in the two browser columns, and the average
// seconds per scene; beside the modem table today's connections and the
// card's budget as an ad package. Created for each showing and destroyed
// afterwards.
#include "editor/stdorvitform.h"
#include "publish/adpackage.h"
#include "publish/statistics.h"

class QLabel;

class TStatForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    // exported: the title "your Sitelark has been successfully exported" shows.
    // budget: the rules of the card as an ad package (none: no lines).
    TStatForm(const TPerformanceEstimate &estimate, bool exported, QWidget *parent = nullptr,
              const QList<TBudgetRule> &budget = {});

    // Creates the window, shows it modally and destroys it.
    static void ShowEstimate(const TPerformanceEstimate &estimate, bool exported, QWidget *parent = nullptr,
                             const QList<TBudgetRule> &budget = {});

    QLabel *RatingLabel = nullptr;
    QLabel *StreamingLabel = nullptr;
    // Row r (0: "14.4"), column c (0: "Modem", 1: "Netscape", 2: "Explorer").
    QLabel *Cell(int row, int column) const;

protected:
    void DrawBottomCurve(QPainter &painter) override;

private:
    QList<QLabel *> FCells;
};
