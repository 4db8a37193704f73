# Two libraries: high depends on low.
set(CV_LAYER_NAMES "low;high")
set(CV_LAYER_DIR_low "low")
set(CV_LAYER_DEPS_low "")
set(CV_LAYER_DIR_high "high")
set(CV_LAYER_DEPS_high "low")
