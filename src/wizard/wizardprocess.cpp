#include "wizard/wizardprocess.h"

#include "base/messages.h"
#include "base/settings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString FirstQuestionKey = QStringLiteral("Wizard/Q");
const QString CategoriesKey = QStringLiteral("Wizard/C");

void ReportMissing(const QString &path)
{
    ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not find ") + QDir::toNativeSeparators(path));
}
} // namespace

TWizardQuestion::TWizardQuestion(TReadRegistry key) : Key(std::move(key))
{
    for (const QString &name : Key.SubKeyNames())
        Answers.push_back(std::make_unique<TWizardAnswer>(Key.SubKey(name)));
}

int TWizardQuestion::PreselectedAnswer() const
{
    for (size_t i = 0; i < Answers.size(); ++i)
        if (Answers[i]->Taken)
            return int(i);
    return Answers.empty() ? -1 : 0;
}

TWizardProcess::TWizardProcess(const QString &libraryDir, const QString &templateFile,
                               std::shared_ptr<const TIniFile> installation, bool showAll)
    : ShowAll(showAll), FLibraryDir(libraryDir), FInstallation(std::move(installation))
{
    for (const TWizardTemplate &t : ReadTemplateFile(templateFile))
        AllTemplates.push_back(std::make_unique<TWizardTemplate>(t));
}

void TWizardProcess::LoadFirstQuestion()
{
    History.clear();
    History.emplace_back(QStringLiteral("Question 0"),
                         std::make_unique<TWizardQuestion>(TReadRegistry(FInstallation, FirstQuestionKey)));
    Current = History.back().second.get();
    CurrentIndex = 0;
}

bool TWizardProcess::CheckCurrentQuestion() const
{
    if (!Current || !Current->Answers.empty())
        return true;
    QString title = Current->Title();
    if (title.isEmpty())
        title = Current->Key.KeyPath;
    ReportMessage(QStringLiteral("Error"), QStringLiteral("The question \"%1\" has no answers").arg(title));
    return false;
}

bool TWizardProcess::MoveOn(int answer)
{
    if (!Current || answer < 0 || answer >= int(Current->Answers.size()))
        return false;
    TWizardAnswer &a = *Current->Answers[size_t(answer)];
    TWizardQuestion *next = nullptr;
    if (a.Taken) {
        // The same answer again after going back: the questions after it stay.
        if (size_t(CurrentIndex) + 1 < History.size())
            next = History[size_t(CurrentIndex) + 1].second.get();
    } else {
        for (auto &other : Current->Answers)
            other->Taken = false;
        a.Taken = true;
        History.erase(History.begin() + CurrentIndex + 1, History.end());
        const QStringList subKeys = a.Key.SubKeyNames();
        const QString first = subKeys.value(0);
        if (first.compare(QLatin1String("Q"), Qt::CaseInsensitive) == 0) {
            History.emplace_back(QStringLiteral("Question ") + QString::number(CurrentIndex),
                                 std::make_unique<TWizardQuestion>(a.Key.SubKey(first)));
            next = History.back().second.get();
        } else if (first.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) {
            SelectTemplates(a);
        }
    }
    if (!next)
        return false;
    Current = next;
    ++CurrentIndex;
    return true;
}

bool TWizardProcess::Back()
{
    if (CurrentIndex <= 0)
        return false;
    --CurrentIndex;
    Current = History[size_t(CurrentIndex)].second.get();
    return true;
}

void TWizardProcess::SelectTemplates(const TWizardAnswer &answer)
{
    Templates.clear();
    QStringList unknown;
    const TReadRegistry categories = answer.Key.SubKey(QStringLiteral("C"));
    for (const QString &category : categories.ValueNames()) {
        const TReadRegistry members(FInstallation, CategoriesKey + QLatin1Char('/') + category);
        for (const QString &name : members.ValueNames()) {
            const TWizardTemplate *t = FindTemplate(name);
            if (!t) {
                if (!unknown.contains(name))
                    unknown.append(name);
            } else if (!Templates.contains(t)) {
                Templates.append(t);
            }
        }
    }
    if (!unknown.isEmpty())
        ReportMessage(QStringLiteral("Error"),
                      QStringLiteral("Can not find the template \"%1\" in the template list").arg(unknown.join(QLatin1String("\", \""))));
}

const TWizardTemplate *TWizardProcess::FindTemplate(const QString &name) const
{
    for (const auto &t : AllTemplates)
        if (t->TemplateName.compare(name, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

QList<const TWizardTemplate *> TWizardProcess::ListedTemplates(bool showAll) const
{
    QList<const TWizardTemplate *> list;
    if (showAll)
        for (const auto &t : AllTemplates)
            list.append(t.get());
    else
        list = Templates;
    std::stable_sort(list.begin(), list.end(), [](const TWizardTemplate *a, const TWizardTemplate *b) {
        return a->TemplateName.compare(b->TemplateName, Qt::CaseInsensitive) < 0;
    });
    return list;
}

QString TWizardProcess::PicturePath(const TWizardTemplate &t) const
{
    const QString path = WizardLibraryFile(FLibraryDir, t.PictureFileName);
    if (t.PictureFileName.isEmpty() || !QFileInfo(path).isFile()) {
        ReportMissing(path);
        return QString();
    }
    return path;
}

QString TWizardProcess::ResultPath() const
{
    if (!Chosen || Chosen->ProjectFileName.isEmpty())
        return QString();
    const QString path = WizardLibraryFile(FLibraryDir, Chosen->ProjectFileName);
    if (!QFileInfo(path).isFile()) {
        ReportMissing(path);
        return QString();
    }
    return path;
}

QString WizardLibraryDir()
{
    const TSettings &s = Settings();
    if (s.WizardLibrary.isEmpty())
        return QString();
    return ResolveDirectory(s.ApplicationDir, s.WizardLibrary);
}
