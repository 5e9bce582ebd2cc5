// The card file ("Card.Dat") read through the record stream: a card that
// reads writes itself back as a file and as a memory stream, and both read
// back to the same card.
#include "fuzzenv.h"

#include "base/error.h"
#include "commands/carddocument.h"
#include "document/card.h"
#include "document/textstr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzEnv &env = FuzzEnv();
    static TCardDocument *document = [] {
        auto *d = new TCardDocument;
        d->NewEmptyProject();
        return d;
    }();
    TCard &card = document->Card();
    const QString input = env.Write(QStringLiteral("Card.Dat"), data, size);
    try {
        TTextStrFile stream(input);
        stream.Mode = smProject;
        stream.Reset();
        card.ReadCardBody(stream);
        stream.Close();
    } catch (const SitelarksError &) {
        return 0; // a damaged card is refused; the card stays as it was
    }
    card.SetScene(card.SceneAt(0));
    const QStringList first = document->CardSnapshot();

    // As a file ...
    const QString written = document->WriteCardFile();
    TTextStrFile back(written);
    back.Mode = smProject;
    back.Reset();
    card.ReadCardBody(back);
    back.Close();
    card.SetScene(card.SceneAt(0));
    FuzzCheck(document->CardSnapshot() == first, input);

    // ... and as the memory stream of undo and scene copies.
    TTextStrMem memory;
    memory.FLines = first;
    memory.Reset();
    card.ReadCardBody(memory);
    card.SetScene(card.SceneAt(0));
    FuzzCheck(document->CardSnapshot() == first, input);
    return 0;
}
