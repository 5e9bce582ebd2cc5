#include "document/registerclasses.h"

#include "document/actions.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"

void RegisterDocumentClasses()
{
    if (ClassRegistry().FindClass(QStringLiteral("TItemBase")))
        return;
    CopyTextDefaultsFromSettings();
    RegisterDocumentClass<TItemBase>(QStringLiteral("TItemBase"));
    RegisterDocumentClass<TItemImage>(QStringLiteral("TItemImage"));
    RegisterDocumentClass<TItemAnim>(QStringLiteral("TItemAnim"));
    RegisterDocumentClass<TItemText>(QStringLiteral("TItemText"));
    RegisterDocumentClass<TTimeActions>(QStringLiteral("TTimeActions"));
    RegisterDocumentClass<TActionAddItem>(QStringLiteral("TActionAddItem"));
    RegisterDocumentClass<TActionReplaceItem>(QStringLiteral("TActionReplaceItem"));
    RegisterDocumentClass<TActionGotoURL>(QStringLiteral("TActionGotoURL"));
    RegisterDocumentClass<TActionShowItem>(QStringLiteral("TActionShowItem"));
    RegisterDocumentClass<TActionHideItem>(QStringLiteral("TActionHideItem"));
    RegisterDocumentClass<TActionPlaySound>(QStringLiteral("TActionPlaySound"));
    RegisterDocumentClass<TActionGotoScene>(QStringLiteral("TActionGotoScene"));
    RegisterDocumentClass<TActionStopAnim>(QStringLiteral("TActionStopAnim"));
    RegisterDocumentClass<TActionContAnim>(QStringLiteral("TActionContAnim"));
    RegisterDocumentClass<TActionChangeColor>(QStringLiteral("TActionChangeColor"));
    RegisterDocumentClass<TActionStopSound>(QStringLiteral("TActionStopSound"));
    RegisterDocumentClass<TStage>(QStringLiteral("TStage"));
    RegisterDocumentClass<TScene>(QStringLiteral("TScene"));
}
