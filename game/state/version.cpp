// The game's version, shown in the contact mail and the window title.
const char* RingroadVersion() { return "0.1.0"; }
