// Opening a project file (".orv"): whatever the archive holds, the open
// stays inside the working copy and its staging folders, and a card that
// opens can be saved and opened again, and again to the same card.
#include "fuzzenv.h"

#include "base/settings.h"
#include "commands/carddocument.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    TCardDocument *document = &FuzzDocument();
    const QString input = env.Write(QStringLiteral("in.orv"), data, size);
    const QString work = Settings().InstanceTempDir;
    const QString parent = QFileInfo(work.chopped(1)).absolutePath() + u'/';
    // The working copy lives in the instance folder; the open stages its
    // files in folders beside it, inside the same parent.
    const QStringList before = env.FilesOutside({parent, env.Scratch()});
    const bool opened = document->OpenProject(input);
    FuzzCheck(env.FilesOutside({parent, env.Scratch()}) == before, input);
    if (!opened)
        return 0;
    // Saved once, the card is in the form this program writes (values
    // other than text lines lose quotes the input put around them); saved
    // and opened again it stays the same.
    const QString again = env.Scratch() + QStringLiteral("again.orv");
    FuzzCheck(document->SaveAs(again), again);
    FuzzCheck(document->OpenProject(again), again);
    const QStringList card = document->CardSnapshot();
    FuzzCheck(document->SaveAs(again), again);
    FuzzCheck(document->OpenProject(again), again);
    FuzzCheck(document->CardSnapshot() == card, again);
    return 0;
}
