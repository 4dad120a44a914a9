// Kestrino: register and printing of Polish payment orders.
#include "app/Start.h"

int main(int argc, char **argv)
{
    return app::uruchom(argc, argv);
}
