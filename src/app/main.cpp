// The editor: the application object brings the program up, runs it and
// takes it down.
#include "editor/editorapp.h"

int main(int argc, char **argv)
{
    TEditorApplication qt(argc, argv);
    TEditorApp app({QCoreApplication::arguments(), {}, {}});
    return app.Run();
}
