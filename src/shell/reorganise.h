#pragma once
// Command 830 "Bestanden reorganiseren": every index of the eight tables is
// built anew from its data file, the name of each data file shown as it goes.
void ReorganiseFiles();
