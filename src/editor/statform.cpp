#include "editor/statform.h"

#include "base/settings.h"
#include "editor/bmpbutton.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace {

QLabel *AddLabel(QWidget *parent, const QString &text, int x, int y, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->adjustSize();
    label->move(x, y);
    return label;
}

} // namespace

TStatForm::TStatForm(const TPerformanceEstimate &estimate, bool exported, QWidget *parent,
                     const QList<TBudgetRule> &budget)
    : TStdOrvitForm(parent)
{
    setObjectName(QStringLiteral("StatForm"));
    setWindowTitle(QStringLiteral("Estimated Performance"));
    OwnButtonLayout = true;
    CancelButton->hide();
    OkButton->SetBitmaps(QStringLiteral("\\StdWin\\Single"), QStringLiteral("\\StdWin\\SingleR"),
                         QStringLiteral("\\StdWin\\SingleC"), QStringLiteral("\\StdWin\\Single"));
    SetTitle(exported ? QStringLiteral("your Sitelark has been successfully exported") : QString());
    TitleLabel->setVisible(exported);

    int y = 44;
    AddLabel(this, QStringLiteral("Download performance for current Sitelark: "), 16, y);
    RatingLabel = AddLabel(this, estimate.Rating, 290, y, true);
    RatingLabel->setObjectName(QStringLiteral("Rating"));
    y += 26;
    AddLabel(this, QStringLiteral("Current Sitelarks first scene will start playing after:"), 16, y);
    y += 24;
    const int columns[] = {40, 140, 240};
    const char *headings[] = {"Modem", "Netscape", "Explorer"};
    for (int c = 0; c < 3; ++c)
        AddLabel(this, QLatin1String(headings[c]), columns[c], y, true);
    for (const TModemRow &row : estimate.Rows) {
        y += 20;
        FCells << AddLabel(this, row.Modem, columns[0], y)
               << AddLabel(this, QString::number(row.Netscape) + QStringLiteral(" sec."), columns[1], y)
               << AddLabel(this, QString::number(row.Explorer) + QStringLiteral(" sec."), columns[2], y);
    }
    y += 26;
    AddLabel(this, QStringLiteral("Today's connections:"), 16, y, true);
    for (const TConnectionRow &row : estimate.Connections) {
        y += 20;
        AddLabel(this, row.Name, columns[0], y);
        AddLabel(this, QString::number(row.Seconds, 'f', 2) + QStringLiteral(" sec."), columns[1], y);
        AddLabel(this, QStringLiteral("%1 Mbit/s, %2 ms").arg(row.MbitPerSecond).arg(row.LatencyMs), columns[2], y);
    }
    if (!budget.isEmpty()) {
        y += 26;
        AddLabel(this, QStringLiteral("As an ad package (IAB):"), 16, y, true);
        for (const TBudgetRule &rule : budget) {
            y += 20;
            AddLabel(this, BudgetRuleText(rule), columns[0], y);
        }
    }
    y += 30;
    AddLabel(this, QStringLiteral("Average streaming rate "), 16, y);
    StreamingLabel = AddLabel(this, QString::number(estimate.StreamingSeconds) + QStringLiteral(" seconds per scene."), 180, y, true);
    StreamingLabel->setObjectName(QStringLiteral("Streaming"));
    y += 26;
    AddLabel(this, QStringLiteral("For More information on building Sitelarks, see user-guide, "), 16, y);
    y += 18;
    AddLabel(this, QStringLiteral("or Visit"), 16, y);
    QLabel *link = AddLabel(this, QStringLiteral("<a href=\"site\">Sitelarks Web Site.</a>"), 72, y);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    link->adjustSize();
    connect(link, &QLabel::linkActivated, this, [] {
        const QString page = Settings().ApplicationDir + QStringLiteral("Data/webSite.html");
        if (QFileInfo::exists(page))
            QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    });
    SetClientSize(440, y + 110);
}

QLabel *TStatForm::Cell(int row, int column) const
{
    const int index = row * 3 + column;
    return index >= 0 && index < FCells.size() ? FCells[index] : nullptr;
}

void TStatForm::DrawBottomCurve(QPainter &painter)
{
    TStdOrvitForm::DrawBottomCurve(painter);
    OkButton->move(BottomCurveOrigin.x() + 27, BottomCurveOrigin.y());
}

void TStatForm::ShowEstimate(const TPerformanceEstimate &estimate, bool exported, QWidget *parent,
                             const QList<TBudgetRule> &budget)
{
    TStatForm form(estimate, exported, parent, budget);
    form.exec();
}
