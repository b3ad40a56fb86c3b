/*
 * Hands the command line to RunPollenNote and returns its exit status.
 */
#include "main_window/program_start.h"

int main(int argc, char** argv) { return RunPollenNote(argc, argv); }
