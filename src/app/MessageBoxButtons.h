#pragma once
// The standard buttons of the program's message boxes in the program's own
// words. (Part of marvo_gui: the print dialog asks its own questions.)

class QMessageBox;

// Gives the standard buttons of ABox (OK, Yes, No, Cancel) the program's own
// texts: Qt's translation lacks some of them (Debian's Slovak one has no Yes
// and No), and a box half in English looks broken. A text the program's
// translation lacks keeps Qt's. Every box the program shows goes through here.
void SetMessageBoxButtonTexts(QMessageBox &ABox);
