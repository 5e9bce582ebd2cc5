// The card file ("Card.Dat") read through the record stream: a card that
// reads writes itself as a file that reads back to the same card, and as the
// memory stream of undo snapshots, which does too.
#include "fuzzenv.h"

#include "base/error.h"
#include "commands/carddocument.h"
#include "document/card.h"
#include "document/textstr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TCardDocument *document = &FuzzDocument();
    TCard &card = document->Card();
    const QString input = FuzzEnv().Write(QStringLiteral("Card.Dat"), data, size);
    if (!ReadFuzzCard(input))
        return 0; // a damaged card is refused; the card stays as it was
    // Values other than text lines are written without quotes, so a value
    // the input quoted to keep leading blanks or control characters loses
    // them once; from the first written file on, the card stays the same.
    const auto throughFile = [&] {
        const QString written = document->WriteCardFile();
        TTextStrFile back(written);
        back.Mode = smProject;
        back.Reset();
        card.ReadCardBody(back);
        back.Close();
        card.SetScene(card.SceneAt(0));
        return document->CardSnapshot();
    };
    const QStringList first = throughFile();
    FuzzCheck(throughFile() == first, input);

    // ... and as the memory stream of undo and scene copies.
    TTextStrMem memory;
    memory.FLines = first;
    memory.Reset();
    card.ReadCardBody(memory);
    card.SetScene(card.SceneAt(0));
    FuzzCheck(document->CardSnapshot() == first, input);
    return 0;
}
