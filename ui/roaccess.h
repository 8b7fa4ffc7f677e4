#pragma once

// How assistive technology sees a read-only line edit. Qt's own interface
// reports it as editable besides read-only and lets a screen reader's
// "set text" replace its contents; this one offers the text to read and
// select, but nothing that writes it.

// Installs the interface for every read-only QLineEdit of the process; safe
// to call more than once. Call it before the first control is made, since
// Qt keeps the interface it made first. An edit that later turns writable
// keeps the read-only interface.
void InstallReadOnlyEditAccessible();
