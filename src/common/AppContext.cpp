/*
 * Hands out the one program-wide context, made on first use.
 */
#include "common/AppContext.h"

AppContext& appContext() {
  static AppContext context;
  return context;
}
