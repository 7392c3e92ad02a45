/*
 * Registers LockActivator with the engine; its behaviour is all in the header.
 */
#include "platform/lock_puzzle/lock_activator.h"

ENGINE_REGISTER(lock_puzzle::LockActivator)
