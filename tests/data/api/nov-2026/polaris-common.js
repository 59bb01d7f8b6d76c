;/*FB_PKG_DELIM*/
__d("PolarisAppShell",["react"],(function(a,b,c,d,e,f,g){"use strict";g["default"]=function(){return null}}),98);
__d("PolarisPostRootQuery_instagramRelayOperation",[],(function(a,b,c,d,e,f){e.exports="37128499623469141"}),null);
