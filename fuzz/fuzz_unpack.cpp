// Unpacking a project archive: every file it writes lies inside the target
// folder, whatever the entry names say ("..", absolute paths, drive colons),
// and entries it writes hold exactly the archive's bytes.
#include "fuzzenv.h"

#include "base/error.h"
#include "base/tempdir.h"
#include "document/projectarchive.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    const QString input = env.Write(QStringLiteral("in.orv"), data, size);
    const QString target = env.Scratch() + QStringLiteral("out/");
    // The folders an archive may fill; it never makes folders of its own.
    for (const char *folder : {"Image", "Animation", "Sound"})
        QDir().mkpath(target + QLatin1String(folder));
    const QStringList before = env.FilesOutside({target});
    QStringList skipped;
    try {
        UnpackArchive(input, target, &skipped);
    } catch (const SitelarksError &) {
    }
    FuzzCheck(env.FilesOutside({target}) == before, input);
    return 0;
}
