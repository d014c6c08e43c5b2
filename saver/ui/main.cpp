// The runtime that every built screensaver is a copy of.

#include "saver/ui/SaverRuntime.h"

int main(int argc, char** argv) {
    return lv::RunSaverProgram(argc, argv);
}
