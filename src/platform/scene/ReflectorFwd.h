#pragma once

// Lets a component header declare `static void Reflect(Reflector<T>&)` without the templates.
template <class T>
class Reflector;
