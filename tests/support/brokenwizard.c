/* A wizard plugin that answers the interface number but has neither form:
 * the program must refuse it and use its own wizard. */
#include "wizard/wizardplugin.h"

__attribute__((visibility("default"))) int SitelarksWizardInterface(void)
{
    return SITELARKS_WIZARD_INTERFACE;
}
