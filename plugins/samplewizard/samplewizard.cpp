// The sample wizard plugin shipped with the program: the same templates as
// the built-in wizard, in one window of its own. The start form lets the
// person narrow the list by a word ("sale", "300 x 250"); the picker form
// shows the whole list. See src/wizard/wizardplugin.h for the interface.
#include "wizard/templatefile.h"
#include "wizard/wizardplugin.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

#if defined(_WIN32)
#define SAMPLE_WIZARD_EXPORT extern "C" __declspec(dllexport)
#else
#define SAMPLE_WIZARD_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

class TSampleWizardDialog : public QDialog
{
public:
    TSampleWizardDialog(const QString &library, const QList<TWizardTemplate> &templates, bool withFilter)
        : FLibrary(library), FTemplates(templates)
    {
        setWindowTitle(withFilter ? QStringLiteral("Template Wizard (plugin)") : QStringLiteral("Templates (plugin)"));
        auto *layout = new QVBoxLayout(this);
        if (withFilter) {
            layout->addWidget(new QLabel(QStringLiteral("What is your banner about? Type a word, or leave it empty:")));
            FFilter = new QLineEdit;
            FFilter->setObjectName(QStringLiteral("filter"));
            FFilter->setPlaceholderText(QStringLiteral("sale, event, story, 300 x 250 ..."));
            layout->addWidget(FFilter);
            connect(FFilter, &QLineEdit::textChanged, this, [this] { Fill(); });
        }
        FList = new QListWidget;
        FList->setObjectName(QStringLiteral("templates"));
        layout->addWidget(FList);
        FPicture = new QLabel;
        FPicture->setMinimumSize(468, 60);
        FPicture->setAlignment(Qt::AlignCenter);
        layout->addWidget(FPicture);
        FDescription = new QLabel;
        FDescription->setWordWrap(true);
        layout->addWidget(FDescription);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        FOk = buttons->button(QDialogButtonBox::Ok);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(FList, &QListWidget::currentRowChanged, this, [this] { Show(); });
        connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        Fill();
    }

    // The chosen template's project file, or empty.
    QString Chosen() const
    {
        const TWizardTemplate *t = Current();
        return t ? WizardLibraryFile(FLibrary, t->ProjectFileName) : QString();
    }

private:
    const TWizardTemplate *Current() const
    {
        const QListWidgetItem *item = FList->currentItem();
        return item ? &FTemplates[item->data(Qt::UserRole).toInt()] : nullptr;
    }

    void Fill()
    {
        const QString word = FFilter ? FFilter->text().trimmed() : QString();
        FList->clear();
        for (qsizetype i = 0; i < FTemplates.size(); ++i) {
            const TWizardTemplate &t = FTemplates[i];
            if (!word.isEmpty() && !t.TemplateName.contains(word, Qt::CaseInsensitive)
                && !t.Description.contains(word, Qt::CaseInsensitive))
                continue;
            auto *item = new QListWidgetItem(t.TemplateName, FList);
            item->setData(Qt::UserRole, int(i));
        }
        FList->sortItems();
        if (FList->count() > 0)
            FList->setCurrentRow(0);
        Show();
    }

    void Show()
    {
        const TWizardTemplate *t = Current();
        FOk->setEnabled(t != nullptr);
        FDescription->setText(t ? t->Description : QString());
        const QPixmap picture(t ? WizardLibraryFile(FLibrary, t->PictureFileName) : QString());
        FPicture->setPixmap(picture.isNull() ? QPixmap() : picture.scaled(468, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    QString FLibrary;
    QList<TWizardTemplate> FTemplates;
    QLineEdit *FFilter = nullptr;
    QListWidget *FList = nullptr;
    QLabel *FPicture = nullptr;
    QLabel *FDescription = nullptr;
    QPushButton *FOk = nullptr;
};

void Run(TWizardPluginCall *call, bool withFilter)
{
    if (!call || call->StructSize < int(sizeof(TWizardPluginCall)) || !call->Result || call->ResultSize <= 0)
        return;
    call->Result[0] = '\0';
    QList<TWizardTemplate> templates;
    try {
        templates = ReadTemplateFile(QString::fromUtf8(call->TemplateFile));
    } catch (...) {
        return; // no list, no choice
    }
    TSampleWizardDialog dialog(QString::fromUtf8(call->WizardLibrary), templates, withFilter);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QByteArray chosen = dialog.Chosen().toUtf8();
    if (chosen.size() < call->ResultSize)
        std::memcpy(call->Result, chosen.constData(), size_t(chosen.size()) + 1);
}

} // namespace

SAMPLE_WIZARD_EXPORT int SitelarksWizardInterface(void)
{
    return SITELARKS_WIZARD_INTERFACE;
}

SAMPLE_WIZARD_EXPORT void ExecuteExternalWizardStartForm(TWizardPluginCall *call)
{
    Run(call, true);
}

SAMPLE_WIZARD_EXPORT void ExecuteExternalWizardPickerForm(TWizardPluginCall *call)
{
    Run(call, false);
}
