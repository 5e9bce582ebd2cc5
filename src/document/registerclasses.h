#pragma once
// Registers the eighteen classes of the card with the class registry, in the
// order the program has always used, and takes the text defaults from the
// settings. Does nothing when they are registered already.
void RegisterDocumentClasses();
