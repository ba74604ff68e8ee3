#pragma once

// Every page assembled leaves freed heap behind in the allocator's arenas, which it keeps from the
// system unless asked; over a long reading session that would grow without end. This gives it
// back once the main loop is idle, at most once per idle period.
void returnFreedHeapWhenIdle();
