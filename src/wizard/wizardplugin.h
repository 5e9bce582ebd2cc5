#pragma once
/* The interface of a wizard plugin: a shared library named "Wizard" (on this
 * system "Wizard.so" or "libWizard.so") in the application directory that
 * chooses a template in its own windows instead of the built-in wizard. Plain
 * C, so a plugin needs nothing of the program but this header.
 *
 * The program calls, on its main thread, with a QApplication running:
 *
 *     int SitelarksWizardInterface(void);            // must answer SITELARKS_WIZARD_INTERFACE
 *     void ExecuteExternalWizardStartForm(TWizardPluginCall *call);   // ask questions
 *     void ExecuteExternalWizardPickerForm(TWizardPluginCall *call);  // show the list
 *
 * Each form leaves in call->Result the full path of the chosen template's
 * project file (UTF-8, zero-terminated, at most ResultSize bytes with the
 * zero), or an empty string when nothing was chosen. The program opens that
 * file as a new untitled card; it must be an existing file.
 */

#define SITELARKS_WIZARD_INTERFACE 1

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TWizardPluginCall
{
    int StructSize;            /* sizeof(TWizardPluginCall) of the caller */
    const char *WizardLibrary; /* the template folder, UTF-8, "/"-ended */
    const char *TemplateFile;  /* the template list ("Data/Templates.txt"), UTF-8 */
    char *Result;              /* filled by the plugin */
    int ResultSize;            /* bytes available in Result */
} TWizardPluginCall;

typedef int (*TWizardInterfaceProc)(void);
typedef void (*TWizardFormProc)(TWizardPluginCall *call);

#ifdef __cplusplus
}
#endif
