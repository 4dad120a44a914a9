#pragma once

namespace app {
// The program's main function: application object, data module, windows, loop.
int uruchom(int argc, char **argv);
}
