#pragma once
// The mutation overview opens the booking screen on one of its lines: it hands the
// journal and the line (none: the screen starts on its first line) through the screen's
// door (schermnaam::Balans1OpRegel), and the booking screen shows the overview again when
// it closes. The journal list opens it on a journal alone.
#include "shell/screens/DagboekOverdracht.h"
