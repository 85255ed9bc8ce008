/*
 * Names the inner-element list of TCompoFieldObj; its instantiation lives elsewhere.
 */
#pragma once

#include "fields/common/InnerElements.h"
#include "fields/compo/CompoFieldObject.h"

using TCompoElements = TInnerElements<TCompoFieldObj>;
/* Keeps each including file from instantiating the template again. */
extern template class TInnerElements<TCompoFieldObj>;
