// Low, reaching up.
#include "Partner/Partner.h"
#include "High/High.h"
