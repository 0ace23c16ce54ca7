// Construction order of the program's globals across source files, which C++ leaves
// open: the application object first, then the globals that the program's code draws
// with. Destruction runs in the reverse order.
#pragma once

#define NIMBREL_INIT_APPLICATION __attribute__((init_priority(1000)))
#define NIMBREL_INIT_AFTER_APPLICATION __attribute__((init_priority(1001)))
