#include "editor/colordialog.h"

#include "base/datafiles.h"

#include <QColorDialog>

bool AskColorDialog(QWidget *parent, TColor start, TColor &chosen)
{
    const QList<TColor> custom = CustomColorValues();
    for (int i = 0; i < custom.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, ToQColor(custom[i]));
    QColorDialog dialog(ToQColor(start), parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QList<TColor> stored;
    for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i)
        stored.append(RgbToColor(QColorDialog::customColor(i).rgb()));
    SetCustomColorValues(stored);
    if (accepted)
        chosen = RgbToColor(dialog.selectedColor().rgb());
    return accepted;
}

TColorChooser &ColorChooser()
{
    static TColorChooser chooser = AskColorDialog;
    return chooser;
}

bool ChooseColor(QWidget *parent, TColor start, TColor &chosen)
{
    const TColorChooser &chooser = ColorChooser();
    return chooser ? chooser(parent, start, chosen) : AskColorDialog(parent, start, chosen);
}
