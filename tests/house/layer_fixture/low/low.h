/*
 * Declares Low, a function that takes nothing and returns an int.
 */
#pragma once
int Low();
