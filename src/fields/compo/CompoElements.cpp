/*
 * Instantiates the inner-element list for TCompoFieldObj once, in this source file.
 */
#include "fields/compo/CompoElements.h"

#include "fields/common/InnerElementsImpl.h"

template class TInnerElements<TCompoFieldObj>;
