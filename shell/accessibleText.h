#pragma once

typedef struct _GtkWidget GtkWidget;

// What a screen reader says of a control: its name, and a description read after it.
void setAccessibleName(GtkWidget* widget, const char* name);
void setAccessibleDescription(GtkWidget* widget, const char* description);
// A button is called by its label property and the text of its child, so one that shows an
// icon or a mnemonic label is named here and its child kept out of the reader's way.
void nameButton(GtkWidget* button, const char* name);
// A button made with a mnemonic label is called by that label, which reads without the marker;
// the toolkit adds its label property, marker and all ("_OK OK"), unless it is taken away.
void nameMnemonicButton(GtkWidget* button);
// The toolkit tells a screen reader that an entry took the focus only once the entry is realized:
// one about to be shown for the first time and focused at once is realized here beforehand.
void realizeForScreenReader(GtkWidget* entry);
